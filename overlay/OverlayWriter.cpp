#include "overlay/OverlayWriter.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/FileError.h"
#include "overlay/OverlayBlocks.h"

TOverlayWriter::~TOverlayWriter() {
    if (File_) std::fclose(File_);
}

void TOverlayWriter::Open(const std::string& fileName) {
    Close();
    std::error_code ignored;
    const bool exists = std::filesystem::exists(fileName, ignored);
    // "x" creates exclusively: a file that appears after the check is refused, not overwritten.
    File_ = std::fopen(fileName.c_str(), exists ? "wb" : "wbx");
    if (!File_)
        throw TFileError(exists ? TFileAction::Open : TFileAction::Create, fileName,
                         std::generic_category().message(errno));
    FileName_ = fileName;
    SymbolCount_ = 0;
}

void TOverlayWriter::WriteWaypoint(const TGarminWaypoint& waypoint) {
    if (!File_) return;
    WriteText(PointSymbolBlock(++SymbolCount_, waypoint));
}

void TOverlayWriter::WriteRoute(const TGarminRoute& route) {
    if (!File_) return;
    WriteText(PolylineBlock(++SymbolCount_, route));
}

void TOverlayWriter::WriteTrack(const TGarminTrack& track) {
    if (!File_) return;
    WriteText(PolylineBlock(++SymbolCount_, track));
}

void TOverlayWriter::WriteClosing() {
    if (!File_) return;
    WriteText(ClosingSection(SymbolCount_));
}

void TOverlayWriter::Close() {
    if (!File_) return;
    const int result = std::fclose(File_);
    const int error = errno;
    File_ = nullptr;
    if (result != 0) Fail(error);
}

void TOverlayWriter::WriteText(std::string_view text) {
    // Flushed per block, so a failure is seen at the block that caused it.
    if (std::fwrite(text.data(), 1, text.size(), File_) != text.size() || std::fflush(File_) != 0) {
        const int error = errno;
        std::fclose(File_);
        File_ = nullptr;
        Fail(error);
    }
}

void TOverlayWriter::Fail(int error) {
    throw TFileError(TFileAction::Write, FileName_, std::generic_category().message(error));
}
