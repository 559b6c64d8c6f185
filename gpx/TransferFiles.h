#pragma once

#include <string>

#include "gpx/GpxUploadPlan.h"
#include "gpx/TransferFileKind.h"
#include "transfer/DownloadWriter.h"

// The files a transfer reads or writes, by kind, for both programs.

// The writer of a download or a conversion into a file of this kind (Overlay or Gpx).
TDownloadWriterFactory DownloadWriterFor(TTransferFileKind kind);

// Plans the upload of an overlay file or a GPX file, told from its content (GPX tracks are
// counted, never sent). Throws TFileError (Parse) when it is neither, or as the
// overlay or GPX planning does.
TUploadPlan PlanUploadOf(const std::string& fileName);
