#include "session/StagedFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <string_view>
#include <vector>

#include "base/FileError.h"

namespace {

namespace fs = std::filesystem;

// What follows the target's name in a staged file's name, before a decimal number.
constexpr std::string_view StagedMark = ".tmp-";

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
        const std::string name = target + std::string(StagedMark) + std::to_string(random());
        std::error_code ignored;
        if (!fs::exists(name, ignored)) return name;
    }
}

bool IsStagedNameOf(const std::string& name, const std::string& targetName) {
    const std::string prefix = targetName + std::string(StagedMark);
    return name.size() > prefix.size() && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isdigit(c); });
}

// A run that was killed leaves its staged file behind; the next one into the same target takes
// it away. Only regular files named exactly as this class names them are touched.
void RemoveLeftStagedFiles(const std::string& target) {
    const fs::path path(target);
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::vector<fs::path> left;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (IsStagedNameOf(it->path().filename().string(), path.filename().string()) &&
            it->symlink_status(ignored).type() == fs::file_type::regular)
            left.push_back(it->path());
    }
    for (const fs::path& file : left) fs::remove(file, error);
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
    if (InPlace) {
        Staged = Target;
        return;
    }
    RemoveLeftStagedFiles(Target);
    Staged = UnusedNameBeside(Target);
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
