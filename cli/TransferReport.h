#pragma once

#include <string>
#include <vector>

#include "session/SessionResult.h"
#include "transfer/UploadPlan.h"

// What quillon-cli says at the end of an upload, a line each: what the receiver took, and when
// it did not take everything, which records by name it took and which it did not.
std::vector<std::string> UploadReport(const TSessionResult& result, const TUploadPlan& plan);

// What reading the receiver again showed, a line each; nothing when it was not read again.
std::vector<std::string> VerificationReport(const TSessionResult& result, bool upload);
