#pragma once

#include <string>
#include <string_view>

#include "transfer/UploadPlan.h"

// The upload of an overlay file: each point symbol a waypoint, then each polyline a route.

// Reads an overlay text and plans its upload. Throws TQuillonError "'%s' is not a valid
// floating point value" for a point symbol's coordinate and "Range check error" for a Punkte
// that is negative or beyond either limit, or for more waypoints or routes than the limits;
// then nothing at all is to be sent.
TUploadPlan PlanUpload(std::string_view text);
// The same from a file (see ReadOverlayFile for its failures); a fault of the content is
// thrown as TFileError (Parse) with the message above as its reason.
TUploadPlan PlanUploadFile(const std::string& fileName);
