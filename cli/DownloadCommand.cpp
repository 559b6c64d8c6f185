#include "cli/Commands.h"
#include "gpx/TransferFiles.h"

namespace {

// --format, else the name: ".gpx" and standard output ("-") are GPX, everything else overlay.
TTransferFileKind DownloadFormat(const TCliOptions& options) {
    if (options.Format) return *options.Format;
    if (options.File == "-") return TTransferFileKind::Gpx;
    return TransferFileKindByExtension(options.File).value_or(TTransferFileKind::Overlay);
}

}  // namespace

// The port is opened before the file, so that a wrong port leaves an existing file untouched.
TRunResult RunDownload(const TCliOptions& options, TProgressDisplay& display) {
    const TDownloadWriterFactory openWriter = DownloadWriterFor(DownloadFormat(options));
    TCliSession session(options, display);
    return session.Download(options.File, openWriter, options.Kinds);
}
