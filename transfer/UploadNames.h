#pragma once

#include "garmin/records/ReceiverNames.h"
#include "transfer/UploadPlan.h"

// The names of a plan's waypoints and route points as a receiver with this name field gets
// them, decided together: route points are waypoints on the receiver. Throws as
// TReceiverNames::Decide does.
TReceiverNames UploadNames(const TUploadPlan& plan, TNameField field);
