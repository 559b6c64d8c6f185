#include "cli/ConvertCommand.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "base/FileError.h"
#include "gpx/GpxFaults.h"
#include "gpx/GpxReader.h"
#include "gpx/GpxWriter.h"
#include "overlay/UploadPlan.h"
#include "session/OverlayDownloadWriter.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<TDownloadWriter> CreateOutput(const std::string& fileName, TTransferFileKind kind) {
    if (kind == TTransferFileKind::Gpx) return std::make_unique<TGpxWriter>(fileName);
    return OpenOverlayWriter(fileName);
}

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

// In the target's directory, so that the rename cannot cross file systems.
std::string UnusedNameBeside(const std::string& target) {
    std::random_device random;
    for (;;) {
        const std::string name = target + ".tmp-" + std::to_string(random());
        std::error_code ignored;
        if (!fs::exists(name, ignored)) return name;
    }
}

void Replace(const std::string& target, const std::string& written) {
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    if (fs::exists(existing)) fs::permissions(written, existing.permissions(), error);
    fs::rename(written, target, error);
    if (error) throw TFileError(TFileAction::Replace, target, error.message());
}

}  // namespace

void RunConvert(const TConvertOptions& options) {
    const TTransferFileKind inputKind = DetectTransferFileKind(options.Input);
    if (inputKind == TTransferFileKind::Other)
        throw TFileError(TFileAction::Parse, options.Input, GpxFaults::NeitherOverlayNorGpx);
    const std::string written = UnusedNameBeside(options.Output);
    try {
        const std::unique_ptr<TDownloadWriter> out = CreateOutput(written, options.OutputKind);
        if (inputKind == TTransferFileKind::Gpx)
            CopyGpx(options.Input, *out);
        else
            CopyOverlay(options.Input, *out);
        out->Finish();
        Replace(options.Output, written);
    } catch (...) {
        std::remove(written.c_str());
        throw;
    }
}
