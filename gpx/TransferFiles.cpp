#include "gpx/TransferFiles.h"

#include "base/QuillonError.h"
#include "gpx/GpxWriter.h"
#include "session/OverlayDownloadWriter.h"

namespace {

std::unique_ptr<TDownloadWriter> OpenGpxWriter(const std::string& fileName) {
    return std::make_unique<TGpxWriter>(fileName);
}

}  // namespace

TTransferSession::TWriterFactory DownloadWriterFor(TTransferFileKind kind) {
    return kind == TTransferFileKind::Gpx ? OpenGpxWriter : OpenOverlayWriter;
}

// The overlay reader takes the file in one pass; a second pass just to look for [Overlay], which
// downloads write last, would cost as much again.
TGpxUpload PlanUploadOf(const std::string& fileName) {
    if (StartsWithGpxElement(fileName)) return PlanGpxUpload(fileName);
    TUploadPlan plan = PlanUploadFile(fileName);
    if (!plan.OverlaySection)
        throw TQuillonError(fileName + " is neither an overlay file (it has no [Overlay] section) nor GPX");
    return {std::move(plan), 0};
}
