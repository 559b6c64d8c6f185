#include "cli/Commands.h"
#include "overlay/OverlayWriter.h"

namespace {

struct TDownloadStep {
    const char* Title;
    void (TGarmin::*Transfer)();
};

constexpr TDownloadStep DownloadSteps[] = {
    {"Downloading waypoints", &TGarmin::DownloadWaypoints},
    {"Downloading routes", &TGarmin::DownloadRoutes},
    {"Downloading tracks", &TGarmin::DownloadTracks},
};

// Every item the receiver hands out becomes one symbol block; a failed write stops the run.
void WireWriter(TCliSession& session, TOverlayWriter& writer) {
    const auto write = [&session, &writer](const auto& block) {
        if (!writer.IsOpen()) return;
        try {
            block();
        } catch (const std::exception& error) {
            session.Fail(error.what());
        }
    };
    TGarmin& garmin = session.Garmin();
    garmin.OnRxWaypoint = [write, &writer](TGarmin&, const TGarminWaypoint& w) {
        write([&] { writer.WriteWaypoint(w); });
    };
    garmin.OnRxRoute = [write, &writer](TGarmin&, const TGarminRoute& r) { write([&] { writer.WriteRoute(r); }); };
    garmin.OnRxTrack = [write, &writer](TGarmin&, const TGarminTrack& t) { write([&] { writer.WriteTrack(t); }); };
}

void UnwireWriter(TGarmin& garmin) {
    garmin.OnRxWaypoint = nullptr;
    garmin.OnRxRoute = nullptr;
    garmin.OnRxTrack = nullptr;
}

}  // namespace

// The port is opened before the file, so that a wrong port leaves an existing file untouched.
// However the transfers end, the file gets its closing section while it can still be written:
// it then holds what was received, and Symbols counts it.
TRunResult RunDownload(const TCliOptions& options, TProgressDisplay& display) {
    TCliSession session(options, display);
    TOverlayWriter writer;
    writer.Open(options.File);
    WireWriter(session, writer);
    for (const TDownloadStep& step : DownloadSteps) {
        if (!session.Running()) break;
        display.BeginTransfer(step.Title);
        session.Run(step.Transfer);
    }
    UnwireWriter(session.Garmin());
    try {
        if (writer.IsOpen()) {
            writer.WriteClosing();
            writer.Close();
        }
    } catch (const std::exception& error) {
        session.Fail(error.what());
    }
    return session.Finish();
}
