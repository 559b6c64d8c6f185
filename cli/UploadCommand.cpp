#include <iostream>

#include "cli/Commands.h"
#include "garmin/QuillonError.h"
#include "overlay/PlanPrinter.h"
#include "overlay/UploadPlan.h"

namespace {

TRunResult PrintDryRun(const TUploadPlan& plan) {
    PrintPlan(plan, std::cout);
    std::cout.flush();
    if (!std::cout) throw TQuillonError("Cannot write the plan to standard output");
    return {};
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// The whole file is read and planned before the port is opened: a bad file sends nothing.
TRunResult RunUpload(const TCliOptions& options, TProgressDisplay& display) {
    const TUploadPlan plan = PlanUploadFile(options.File);
    if (options.DryRun) return PrintDryRun(plan);
    TCliSession session(options, display);
    TGarmin& garmin = session.Garmin();
    if (!plan.Waypoints.empty() && session.Running()) {
        display.BeginTransfer("Uploading " + Count(plan.Waypoints.size(), "waypoint", "waypoints"));
        session.Run([&] { garmin.UploadWaypoints(plan.Waypoints); });
    }
    for (const TPlannedRoute& route : plan.Routes) {
        if (!session.Running()) break;
        display.BeginTransfer("Uploading " + route.Name + " (" + Count(route.Points.size(), "point", "points") + ")");
        session.Run([&] { garmin.UploadRoute(route.Name, RouteOf(route)); });
    }
    return session.Finish();
}
