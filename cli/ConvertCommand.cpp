/*
 * Converts an overlay or GPX file by pushing its records into a download writer for the output
 * format. RunConvert picks the path from the input's kind: CopyGpx hands records over while the
 * reader runs, whereas CopyOverlay builds a whole upload plan first. The writer works on a staged
 * file, so Finish has to come before Commit, and an exception on the way skips Commit.
 */
#include "cli/ConvertCommand.h"

#include <memory>

#include "base/FileError.h"
#include "cli/InputFile.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxReader.h"
#include "gpx/TransferFiles.h"
#include "overlay/OverlayUploadPlan.h"
#include "session/StagedFile.h"
#include "transfer/PlanWarning.h"

namespace {

// GPX has no place for the -999 that stands in for a missing coordinate: the symbol is named
// in the input rather than failing in the middle of the output.
void RefuseMissingCoordinates(const TUploadPlan& plan, const std::string& inputName) {
    if (plan.Warnings.empty()) return;
    const TPlanWarning& first = plan.Warnings.front();
    const std::string what = first.Waypoint ? "has no XKoord or no YKoord"
                                            : "lacks points " + MissingPointList(first, "and", "more") +
                                                  " of its Punkte=" + std::to_string(first.PointCount);
    throw TFileError(TFileAction::Parse, inputName,
                     "Symbol " + std::to_string(first.Symbol) + " " + what + ": GPX has no place for -999");
}

// The overlay's upload plan is what its symbols mean as waypoints and routes.
void CopyOverlay(const TInputFile& input, TTransferFileKind outputKind, TDownloadWriter& out) {
    const TUploadPlan plan = PlanUploadFile(input.Path());
    // Checked before the first record is written. Overlay output goes on with the plan's warnings.
    if (outputKind == TTransferFileKind::Gpx) RefuseMissingCoordinates(plan, input.Name());
    for (const TGarminWaypoint& waypoint : plan.Waypoints) out.WriteWaypoint(waypoint);
    for (const TPlannedRoute& planned : plan.Routes) {
        TGarminRoute route = RouteOf(planned);
        route.Name = planned.Name;
        out.WriteRoute(route);
    }
}

void CopyGpx(const std::string& fileName, TDownloadWriter& out) {
    TGpxReader reader(fileName);
    // The handlers have to be in place before Read, which calls them as it meets each record.
    reader.OnWaypoint = [&](const TGarminWaypoint& waypoint) { out.WriteWaypoint(waypoint); };
    reader.OnRoute = [&](const TGarminRoute& route) { out.WriteRoute(route); };
    reader.OnTrack = [&](const TGarminTrack& track) { out.WriteTrack(track); };
    reader.Read();
}

}  // namespace

void RunConvert(const TConvertOptions& options) {
    const TInputFile input(options.Input);
    const TTransferFileKind inputKind = DetectTransferFileKind(input.Path());
    if (inputKind == TTransferFileKind::Other)
        throw TFileError(TFileAction::Parse, input.Name(), GpxFaults::NeitherOverlayNorGpx);
    TStagedFile output(options.Output);
    // Declared after the staged file, so the writer is destroyed before it.
    const std::unique_ptr<TDownloadWriter> out = DownloadWriterFor(options.OutputKind)(output.Path());
    // The wrapper makes a TFileError about the temporary copy name standard input; errors about
    // other files, such as the output, pass unchanged.
    input.Read([&] {
        if (inputKind == TTransferFileKind::Gpx)
            CopyGpx(input.Path(), *out);
        else
            CopyOverlay(input, options.OutputKind, *out);
    });
    out->Finish();
    output.Commit();
}
