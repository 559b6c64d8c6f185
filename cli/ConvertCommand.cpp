#include "cli/ConvertCommand.h"

#include <memory>

#include "base/FileError.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxReader.h"
#include "gpx/TransferFiles.h"
#include "overlay/OverlayUploadPlan.h"
#include "session/StagedFile.h"

namespace {

// The overlay's upload plan is what its symbols mean as waypoints and routes.
void CopyOverlay(const std::string& fileName, TDownloadWriter& out) {
    const TUploadPlan plan = PlanUploadFile(fileName);
    for (const TGarminWaypoint& waypoint : plan.Waypoints) out.WriteWaypoint(waypoint);
    for (const TPlannedRoute& planned : plan.Routes) {
        TGarminRoute route = RouteOf(planned);
        route.Name = planned.Name;
        out.WriteRoute(route);
    }
}

void CopyGpx(const std::string& fileName, TDownloadWriter& out) {
    TGpxReader reader(fileName);
    reader.OnWaypoint = [&](const TGarminWaypoint& waypoint) { out.WriteWaypoint(waypoint); };
    reader.OnRoute = [&](const TGarminRoute& route) { out.WriteRoute(route); };
    reader.OnTrack = [&](const TGarminTrack& track) { out.WriteTrack(track); };
    reader.Read();
}

}  // namespace

void RunConvert(const TConvertOptions& options) {
    const TTransferFileKind inputKind = DetectTransferFileKind(options.Input);
    if (inputKind == TTransferFileKind::Other)
        throw TFileError(TFileAction::Parse, options.Input, GpxFaults::NeitherOverlayNorGpx);
    TStagedFile output(options.Output);
    const std::unique_ptr<TDownloadWriter> out = DownloadWriterFor(options.OutputKind)(output.Path());
    if (inputKind == TTransferFileKind::Gpx)
        CopyGpx(options.Input, *out);
    else
        CopyOverlay(options.Input, *out);
    out->Finish();
    output.Commit();
}
