/*
 * Writes go to a path settled at construction, which creates no file itself: the caller fills
 * Path(), closes it and calls Commit, which renames it over the target. Destruction without a
 * commit deletes the staged file. For a target written in place both paths are the same, and
 * neither Commit nor the destructor touches it.
 */
#include "session/StagedFile.h"

#include <filesystem>
#include <random>

#include "base/FileError.h"

namespace {

namespace fs = std::filesystem;

std::string Resolved(const std::string& target) {
    std::error_code error;
    // Renaming onto a link would replace the link itself. A dangling link cannot be resolved and
    // keeps its own path.
    if (!fs::is_symlink(target, error)) return target;
    const fs::path real = fs::canonical(target, error);
    return error ? target : real.string();
}

// In the target's directory, so that the rename cannot cross file systems.
std::string UnusedNameBeside(const std::string& target) {
    std::random_device random;
    for (;;) {
        const std::string name = target + ".tmp-" + std::to_string(random());
        std::error_code ignored;
        if (!fs::exists(name, ignored)) return name;
    }
}

void Replace(const std::string& target, const std::string& written) {
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    // Set before the rename, so the target's name never shows the new content under other
    // permissions.
    if (fs::exists(existing)) fs::permissions(written, existing.permissions(), error);
    fs::rename(written, target, error);
    if (error) throw TFileError(TFileAction::Replace, target, error.message());
}

}  // namespace

TStagedFile::TStagedFile(const std::string& target) : Target(Resolved(target)) {
    std::error_code error;
    const fs::file_status existing = fs::status(Target, error);
    InPlace = Target == "-" || (fs::exists(existing) && !fs::is_regular_file(existing));
    Staged = InPlace ? Target : UnusedNameBeside(Target);
}

TStagedFile::~TStagedFile() {
    if (InPlace || Committed) return;
    std::error_code ignored;
    fs::remove(Staged, ignored);
}

void TStagedFile::Commit() {
    if (!InPlace) Replace(Target, Staged);
    Committed = true;
}
