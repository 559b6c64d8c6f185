#pragma once

#include <QTemporaryFile>
#include <functional>
#include <string>

// A file that upload or convert reads: a path, or "-" for standard input. Standard input is read
// to its end first, into a temporary file the readers take by name, since telling an overlay
// file from GPX needs a second look at the start; failures then name standard input.
class TInputFile {
public:
    // Throws TFileError when standard input cannot be read or passes the size readers take.
    explicit TInputFile(const std::string& argument);

    const std::string& Path() const { return FilePath; }
    // The file as messages name it.
    const std::string& Name() const { return ShownName; }
    // Runs `read`; a TFileError about the temporary file is thrown again naming standard input.
    void Read(const std::function<void()>& read) const;

private:
    QTemporaryFile Copy;
    std::string FilePath;
    std::string ShownName;
};
