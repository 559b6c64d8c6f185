#pragma once

#include <QString>

#include "session/SessionResult.h"

// What the user is told at the end of a download: why it stopped, what was saved where (or
// that nothing was received, and what became of the file), which records were left out, and how
// many never came. `existed`: the file was there before the download.
QString DownloadNotice(const TSessionResult& result, const QString& fileName, bool existed);

// Whether the notice tells of more than a download that saved everything.
bool NoticeOfTrouble(const TSessionResult& result);

// "6 Wegpunkte, 1 Route und 2 Tracks"
QString MovedText(const TMovedCounts& moved);
// "1 Route", "2 Routen": `n` records of one kind.
QString Counted(TRecordKind kind, std::int32_t n);
