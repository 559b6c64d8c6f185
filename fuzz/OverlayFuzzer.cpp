// The upload planner on arbitrary overlay text: a plan or a TQuillonError, nothing else, and
// never more route points than the planner's bounds, per route and in all.
#include <cstdint>
#include <string_view>

#include "FuzzRequire.h"
#include "base/QuillonError.h"
#include "garmin/RouteRecords.h"
#include "overlay/OverlayUploadPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TUploadPlan plan;
    try {
        plan = PlanUpload(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const TQuillonError&) {
        return 0;
    }
    std::size_t points = 0;
    for (const TPlannedRoute& route : plan.Routes) {
        FuzzRequire(route.FirstPointNumber == static_cast<std::int32_t>(points), "route points are numbered on");
        FuzzRequire(route.Points.size() <= static_cast<std::size_t>(MaxRoutePoints), "a route fits its records count");
        points += route.Points.size();
    }
    FuzzRequire(points <= static_cast<std::size_t>(MaxPlannedRoutePoints), "the planned route points stay bounded");
    return 0;
}
