/*
 * Lets readers that need a path work on standard input too, by copying it whole in the
 * constructor. FilePath is what gets opened and ShownName what messages say; Read relies on both
 * to rename errors about the copy. The path of the copy is good only while the object lives.
 */
#include "cli/InputFile.h"

#include <cstdio>

#include "base/FileError.h"
#include "overlay/OverlayFileInput.h"

namespace {

const std::string StandardInput = "standard input";

}  // namespace

TInputFile::TInputFile(const std::string& argument) : FilePath(argument), ShownName(argument) {
    if (argument != "-") return;
    ShownName = StandardInput;
    if (!Copy.open()) throw TFileError(TFileAction::Create, Copy.fileTemplate().toStdString(), "cannot be created");
    // The temporary file has its real name only once it is open.
    FilePath = Copy.fileName().toStdString();
    char buffer[65536];
    std::uintmax_t total = 0;
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        total += n;
        // Endless input ends here, not in memory or on a full disk.
        if (total > MaxOverlayFileSize)
            throw TFileError(TFileAction::TooLarge, StandardInput,
                             std::to_string(MaxOverlayFileSize / (1024 * 1024)) + " MB");
        if (Copy.write(buffer, static_cast<qint64>(n)) != static_cast<qint64>(n))
            throw TFileError(TFileAction::Write, FilePath, Copy.errorString().toStdString());
    }
    // fread returns 0 at the end and on an error alike; ferror tells them apart.
    if (std::ferror(stdin)) throw TFileError(TFileAction::Read, StandardInput, "read error");
    // Readers open the copy by name and would miss bytes still in this object's buffer.
    if (!Copy.flush()) throw TFileError(TFileAction::Write, FilePath, Copy.errorString().toStdString());
}

void TInputFile::Read(const std::function<void()>& read) const {
    try {
        read();
    } catch (const TFileError& error) {
        if (ShownName != StandardInput || error.FileName != FilePath) throw;
        throw TFileError(error.Action, StandardInput, error.Reason, error.Line);
    }
}
