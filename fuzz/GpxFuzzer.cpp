// The GPX reader on arbitrary bytes: records within their bounds or a TQuillonError, nothing
// else; coordinates handed out are numbers in range.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzRequire.h"
#include "base/QuillonError.h"
#include "garmin/RouteRecords.h"
#include "gpx/GpxReader.h"
#include "tests/TestFiles.h"

namespace {

void RequirePosition(double latitude, double longitude) {
    // A NaN fails too, since its comparisons are false; exactly 90 and 180 pass, 90.5 as a
    // latitude does not.
    FuzzRequire(std::abs(latitude) <= 90.0 && std::abs(longitude) <= 180.0, "coordinates are in range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so one directory serves all inputs of the process instead of one being made for
    // each.
    static const TTempDir dir;
    const std::string file = dir / "input.gpx";
    WriteFile(file, std::string(reinterpret_cast<const char*>(data), size));
    TGpxReader reader(file);
    // The handlers are set before Read(), so that records of a file which later turns out
    // malformed are checked as well.
    reader.OnWaypoint = [](const TGarminWaypoint& point) { RequirePosition(point.Latitude, point.Longitude); };
    reader.OnRoute = [](const TGarminRoute& route) {
        FuzzRequire(route.Points.size() <= static_cast<std::size_t>(MaxRoutePoints), "a route fits its records count");
        for (const TGarminWaypoint& point : route.Points) RequirePosition(point.Latitude, point.Longitude);
    };
    reader.OnTrack = [](const TGarminTrack& track) {
        FuzzRequire(track.Points.size() <= static_cast<std::size_t>(MaxGpxTrackPoints), "a track stays bounded");
        for (const TGarminTrackPoint& point : track.Points) RequirePosition(point.Latitude, point.Longitude);
    };
    // A TQuillonError is an accepted refusal; another exception type leaves the function and ends
    // the run. FuzzRequire aborts instead of throwing, so this catch cannot hide a broken
    // property.
    try {
        reader.Read();
    } catch (const TQuillonError&) {}
    return 0;
}
