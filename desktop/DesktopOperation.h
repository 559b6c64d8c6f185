#pragma once

#include <QString>
#include <functional>

#include "desktop/TransferStatusDialog.h"
#include "garmin/Operation.h"

// A run in the desktop program: the status dialog shows its progress, questions are Qt dialogs
// that answer when the user closes them, and received records become rows of the window's list.
// Nothing here waits: the window runs the status dialog until the run finishes.
class TDesktopOperation : public TOperation {
public:
    void TransferStarting(const TTransferPart& part) override;
    void BeginProgress() override { Status.Reset(); }
    void SetText(const std::string& text) override;
    void SetProgressRange(std::int32_t max) override { Status.SetMax(max); }
    void SetProgressPosition(std::int32_t position) override { Status.SetProgress(position); }
    void WaypointReceived(const TGarminWaypoint& waypoint) override;
    void RouteReceived(const TGarminRoute& route) override;
    void TrackReceived(const TGarminTrack& track) override;
    void ReportError(const std::string& message) override;
    void AskRouteNumber(const TRouteNumberAnswer& answer) override;
    // Asked once per run: after OK the program tries on without asking again; Abbrechen ends
    // the run as the status dialog's Abbrechen does.
    void AskKeepTrying(const TKeepTryingAnswer& answer) override;

    // The question about a silent receiver may come once again.
    void BeginRun() override { KeepTryingAsked = false; }

    // A received record as a row: name and comment, or name and number of points.
    std::function<void(const QString& first, const QString& second)> OnListRow;

    TTransferStatusDialog Status;

private:
    bool KeepTryingAsked = false;
};
