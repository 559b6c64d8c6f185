#include <iostream>

#include "base/QuillonError.h"
#include "cli/Commands.h"
#include "overlay/PlanPrinter.h"
#include "overlay/UploadPlan.h"

namespace {

TRunResult PrintDryRun(const TUploadPlan& plan) {
    PrintPlan(plan, std::cout);
    std::cout.flush();
    if (!std::cout) throw TQuillonError("Cannot write the plan to standard output");
    return {};
}

}  // namespace

// The whole file is read and planned before the port is opened: a bad file sends nothing.
TRunResult RunUpload(const TCliOptions& options, TProgressDisplay& display) {
    const TUploadPlan plan = PlanUploadFile(options.File);
    if (options.DryRun) return PrintDryRun(plan);
    TCliSession session(options, display);
    return session.Upload(plan);
}
