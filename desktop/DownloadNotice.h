#pragma once

#include <QString>

#include "session/SessionResult.h"

// What the user is told at the end of a download: why it stopped, that nothing was received and
// the file stays as it was, which records were left out, and how many never came. Empty for a
// download that saved everything.
QString DownloadNotice(const TSessionResult& result, const QString& fileName);
