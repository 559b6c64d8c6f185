#pragma once

#include <QString>

#include "session/SessionResult.h"

// What the user is told of an upload's records the receiver did not take; empty when it took all.
QString UnsentText(const TUnsentRecords& unsent);

// What reading the receiver again showed, after an upload or a download; empty when the run
// did not read it again.
QString VerificationText(const TSessionResult& result, bool upload);
