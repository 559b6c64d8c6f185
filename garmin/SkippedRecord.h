#pragma once

#include <cstdint>
#include <string>

#include "garmin/RecordKind.h"

// A received record that could not be decoded and was left out: the kind of its transfer, its
// place among that transfer's records (counted from 1 as the progress counts them), and why.
// Number 0 is a whole file of a unit that is a drive; the reason names it.
struct TSkippedRecord {
    TRecordKind Kind = TRecordKind::Waypoint;
    std::int32_t Number = 0;
    std::string Reason;

    bool operator==(const TSkippedRecord&) const = default;
};
