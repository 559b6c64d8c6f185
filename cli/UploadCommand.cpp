#include <filesystem>
#include <iostream>

#include "base/QuillonError.h"
#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "cli/NameChangeReport.h"
#include "gpx/TransferFiles.h"
#include "overlay/PlanPrinter.h"
#include "session/qt/ReceiverHosts.h"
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

// Tracks of a GPX file stay behind, but on a unit that is a drive, and symbols without coordinates
// go as -999; the user is told. Standard input gives its name to a file on such a unit.
TUploadPlan PlanFile(const TCliOptions& options) {
    const TInputFile input(options.File);
    TFileUpload upload;
    input.Read([&] { upload = PlanUploadOf(input.Path()); });
    const std::string& fileName = input.Name();
    upload.Plan.SourceName = std::filesystem::path(fileName).filename().string();
    for (const TPlanWarning& warning : upload.Plan.Warnings)
        std::cerr << "quillon-cli: warning: " << PlanWarningText(warning) << '\n';
    if (upload.LeftOutTracks > 0 && !IsDrivePort({0, options.PortDevice}))
        std::cerr << "quillon-cli: " << upload.LeftOutTracks << (upload.LeftOutTracks == 1 ? " track" : " tracks")
                  << " of " << fileName << " left out: receivers take tracks only as downloads\n";
    return std::move(upload.Plan);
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
    const TUploadPlan plan = PlanFile(options);
    if (options.DryRun) return PrintDryRun(plan, options.NameLength);
    CheckRouteNumbers(options, plan);
    TCliSession session(options, display);
    return session.Upload(plan);
}
