/*
 * Turns receiver records into numbered overlay blocks and appends them to one file. Open resets
 * the count, each waypoint, route or track raises it, and WriteClosing stores it, so it belongs
 * after the last block and before Close. A failed write or close leaves File null before the error
 * is thrown.
 */
#include "overlay/OverlayWriter.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/FileError.h"
#include "overlay/OverlayBlocks.h"

TOverlayWriter::~TOverlayWriter() {
    // The result is dropped, since a destructor must not throw; call Close to learn of a failure.
    if (File) std::fclose(File);
}

void TOverlayWriter::Open(const std::string& fileName) {
    Close();
    // With the error code, a failed check counts as "does not exist" instead of throwing, and
    // exclusive creation then decides.
    std::error_code ignored;
    const bool exists = std::filesystem::exists(fileName, ignored);
    // "x" creates exclusively: a file that appears after the check is refused, not overwritten.
    File = std::fopen(fileName.c_str(), exists ? "wb" : "wbx");
    if (!File)
        throw TFileError(exists ? TFileAction::Open : TFileAction::Create, fileName,
                         std::generic_category().message(errno));
    FileName = fileName;
    Blocks = 0;
}

void TOverlayWriter::WriteWaypoint(const TGarminWaypoint& waypoint) {
    if (!File) return;
    WriteText(PointSymbolBlock(++Blocks, waypoint));
}

void TOverlayWriter::WriteRoute(const TGarminRoute& route) {
    if (!File) return;
    WriteText(PolylineBlock(++Blocks, route));
}

void TOverlayWriter::WriteTrack(const TGarminTrack& track) {
    if (!File) return;
    WriteText(PolylineBlock(++Blocks, track));
}

void TOverlayWriter::WriteClosing() {
    if (!File) return;
    WriteText(ClosingSection(Blocks));
}

void TOverlayWriter::Close() {
    if (!File) return;
    const int result = std::fclose(File);
    const int error = errno;
    File = nullptr;
    if (result != 0) Fail(error);
}

void TOverlayWriter::WriteText(std::string_view text) {
    // Flushed per block, so a failure is seen at the block that caused it.
    if (std::fwrite(text.data(), 1, text.size(), File) != text.size() || std::fflush(File) != 0) {
        // Taken before fclose, which may change errno.
        const int error = errno;
        std::fclose(File);
        File = nullptr;
        Fail(error);
    }
}

void TOverlayWriter::Fail(int error) {
    throw TFileError(TFileAction::Write, FileName, std::generic_category().message(error));
}
