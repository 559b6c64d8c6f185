#include "gpx/TransferFiles.h"

#include "base/FileError.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxWriter.h"
#include "host/HostText.h"
#include "overlay/OverlayDownloadWriter.h"
#include "overlay/OverlayUploadPlan.h"

namespace {

std::unique_ptr<TDownloadWriter> OpenGpxWriter(const std::string& fileName) {
    return std::make_unique<TGpxWriter>(fileName);
}

}  // namespace

TDownloadWriterFactory DownloadWriterFor(TTransferFileKind kind) {
    return kind == TTransferFileKind::Gpx ? OpenGpxWriter : OpenOverlayWriter;
}

// The overlay reader takes the file in one pass; a second pass just to look for [Overlay], which
// downloads write last, would cost as much again.
TUploadPlan PlanUploadOf(const std::string& fileName) {
    if (StartsWithGpxElement(fileName)) return PlanGpxUpload(fileName);
    TUploadPlan plan = PlanUploadFile(fileName);
    if (!plan.OverlaySection)
        throw TFileError(TFileAction::Parse, fileName, HostText(GpxFaults::NeitherOverlayNorGpx).toStdString());
    return plan;
}
