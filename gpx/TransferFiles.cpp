#include "gpx/TransferFiles.h"

#include "base/FileError.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxWriter.h"
#include "host/HostText.h"
#include "session/OverlayDownloadWriter.h"

namespace {

std::unique_ptr<TDownloadWriter> OpenGpxWriter(const std::string& fileName) {
    return std::make_unique<TGpxWriter>(fileName);
}

}  // namespace

TTransferSession::TWriterFactory DownloadWriterFor(TTransferFileKind kind) {
    return kind == TTransferFileKind::Gpx ? OpenGpxWriter : OpenOverlayWriter;
}

TGpxUpload PlanUploadOf(const std::string& fileName) {
    switch (DetectTransferFileKind(fileName)) {
        case TTransferFileKind::Overlay: return {PlanUploadFile(fileName), 0};
        case TTransferFileKind::Gpx: return PlanGpxUpload(fileName);
        case TTransferFileKind::Other: break;
    }
    throw TFileError(TFileAction::Parse, fileName, HostText(GpxFaults::NeitherOverlayNorGpx).toStdString());
}
