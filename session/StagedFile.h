#pragma once

#include <string>

// A file written under a temporary name beside its target, which replaces the target in one
// step (a rename) once it is complete. Until then, and when it never is (a failure, a crash, a
// run that received nothing), the target stays as it was. A target that exists but is no
// regular file (a device, a pipe), or "-" (standard output, which the writers know), cannot be
// replaced and is written in place; a symbolic link
// keeps pointing at the file it names, which is the one replaced. Staged files that an earlier
// run into the same target left behind when it was killed are removed.
class TStagedFile {
public:
    explicit TStagedFile(const std::string& target);
    // Removes what was written unless it was committed.
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    // Where to write.
    const std::string& Path() const { return Staged; }
    // Replaces the target with what was written, keeping the target's permissions; the writer
    // must have closed the file. Throws TFileError naming the target.
    void Commit();

private:
    std::string Target;
    std::string Staged;
    bool InPlace = false;
    bool Committed = false;
};
