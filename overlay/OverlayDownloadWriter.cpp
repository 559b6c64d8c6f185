/*
 * Writes the closing section before closing the file; without an open file, finishing does
 * nothing.
 */
#include "overlay/OverlayDownloadWriter.h"

void TOverlayDownloadWriter::Finish() {
    if (!Writer.IsOpen()) return;
    Writer.WriteClosing();
    Writer.Close();
}

std::unique_ptr<TDownloadWriter> OpenOverlayWriter(const std::string& fileName) {
    return std::make_unique<TOverlayDownloadWriter>(fileName);
}
