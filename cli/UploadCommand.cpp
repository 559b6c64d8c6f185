#include <iostream>

#include "base/QuillonError.h"
#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "cli/NameChangeReport.h"
#include "garmin/records/CodePage1252.h"
#include "gpx/TransferFiles.h"
#include "overlay/PlanPrinter.h"
#include "transfer/UploadNames.h"

namespace {

// No receiver tells the length of its names: the one the options give stands for it, upper-cased
// up to the six characters of the receivers that upper-case.
TRunResult PrintDryRun(const TUploadPlan& plan, std::size_t nameLength) {
    const TReceiverNames names = UploadNames(plan, {nameLength, nameLength <= FixedNameLength});
    ReportNameChanges(names.Changes(), std::cerr);
    PrintPlan(plan, std::cout, &names);
    std::cout.flush();
    if (!std::cout) throw TQuillonError("Cannot write the plan to standard output");
    return {};
}

// Symbols without coordinates go as -999, and routes and tracks are fitted as the options say;
// the user is told.
TUploadPlan PlanFile(const std::string& argument, const TPlanFit& fit) {
    const TInputFile input(argument);
    TUploadPlan plan;
    input.Read([&] { plan = PlanUploadOf(input.Path()); });
    for (const TPlanWarning& warning : plan.Warnings)
        std::cerr << "quillon-cli: warning: " << PlanWarningText(warning) << '\n';
    for (const TFitNote& note : FitPlan(plan, fit))
        std::cerr << "quillon-cli: " << (note.Kept == note.Points ? "warning: " : "")
                  << Windows1252ToUtf8(FitNoteText(note), TUnassigned1252::QuestionMark) << '\n';
    return plan;
}

// Each route gets the next number; past what a route header holds nothing is sent.
void CheckRouteNumbers(const TCliOptions& options, const TUploadPlan& plan) {
    if (plan.Routes.empty()) return;
    const auto last =
        static_cast<std::int64_t>(options.RouteNumber) + static_cast<std::int64_t>(plan.Routes.size()) - 1;
    if (last > MaxRouteNumber)
        throw TQuillonError(std::to_string(plan.Routes.size()) + " routes numbered from " +
                            std::to_string(options.RouteNumber) + " would need numbers up to " + std::to_string(last) +
                            "; a route number goes up to " + std::to_string(MaxRouteNumber));
}

}  // namespace

// The whole file is read and planned before the port is opened: a bad file sends nothing.
TRunResult RunUpload(const TCliOptions& options, TProgressDisplay& display) {
    const TUploadPlan plan = PlanFile(options.File, options.Fit);
    if (options.DryRun) return PrintDryRun(plan, options.NameLength);
    CheckRouteNumbers(options, plan);
    TCliSession session(options, display);
    return session.Upload(plan);
}
