#pragma once

#include <QString>

#include "session/SessionResult.h"

// What the user is told at the end of a download: why it stopped, that nothing was received and
// the file stays as it was, or which records were left out. Empty for a download that saved
// everything.
QString DownloadNotice(const TSessionResult& result, const QString& fileName);
