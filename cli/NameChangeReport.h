#pragma once

#include <ostream>
#include <vector>

#include "garmin/records/ReceiverNames.h"

// A line on `out` for each name an upload sends in another form than its file gives it:
// quillon-cli: "Gipfelkreuz Nord" is sent as "GPFLKN". Names in UTF-8.
void ReportNameChanges(const std::vector<TNameChange>& changes, std::ostream& out);
