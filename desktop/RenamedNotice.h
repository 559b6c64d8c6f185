#pragma once

#include <QString>
#include <vector>

#include "garmin/records/ReceiverNames.h"

// The names an upload sent in another form than its file gives them, each with what the
// receiver holds it as: the user finds those waypoints under these names.
QString RenamedNotice(const std::vector<TNameChange>& changes);
