#pragma once

// A run of the session against the Garmin receiver on a line in memory, with a scripted
// receiver on the other end and a scripted user who gives up waiting for a transfer after
// StepsBeforeCancel steps (which cancels the run).
#include <memory>
#include <string>
#include <vector>

#include "garmin/FakeReceiver.h"
#include "session/GarminReceiver.h"
#include "session/TransferSession.h"

// The user also keeps the titles and notes of the run.
struct TSessionUser : TFakeOperation {
    std::vector<std::string> Started;
    std::vector<std::string> Entries;  // titles and notes, in order
    std::function<void()> OnWaypoint;
    std::function<void(const std::string& title)> OnTransferStarting;

    void TransferStarting(const TTransferPart& part) override {
        Started.push_back(part.Title);
        Entries.push_back(part.Title);
        StepsInTransfer = 0;
        if (OnTransferStarting) OnTransferStarting(part.Title);
    }
    void Note(const std::string& text) override { Entries.push_back("note: " + text); }
    void WaypointReceived(const TGarminWaypoint&) override {
        if (OnWaypoint) OnWaypoint();
    }
    int StepsInTransfer = 0;
};

struct TSessionRig {
    TSessionUser User;
    TMemoryChannel Line;
    TGarminReceiver Receiver{std::make_unique<TSerialLink>(Line), User};
    TFakeReceiver Gps{[this](std::int32_t elapsed) { Receiver.TimerTick(elapsed); }, Line, User};
    TTransferSession Session{Receiver, User};

    TSessionResult Download(const std::string& target, const TDownloadWriterFactory& openWriter) {
        Session.StartDownload(target, openWriter, TRecordKinds::All());
        return Wait();
    }
    TSessionResult Upload(const TUploadPlan& plan) {
        Session.StartUpload(plan);
        return Wait();
    }
    // Steps until the run says it finished, as a host's event loop would.
    TSessionResult Wait() {
        while (Session.Running()) {
            if (User.StepsInTransfer++ >= User.StepsBeforeCancel)
                Session.Stop(TStopReason::Cancelled, "cancelled");
            else
                User.Step();
        }
        return Session.Result();
    }
};
