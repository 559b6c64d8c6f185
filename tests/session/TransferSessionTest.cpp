#include <gtest/gtest.h>

#include <stdexcept>

#include "base/QuillonError.h"
#include "garmin/FakeReceiver.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/RecordBytes.h"
#include "session/TransferSession.h"

namespace {

using P = TGarminProtocol;

// Product 73 of the built-in table: D103 waypoints and route points, D201 headers, D300 points.
const TGarPacket Product = ProductData(73, 300, "eTrex Vista");
const TGarminProtocols Waypoints{P::A100, P::D103};
const TGarPacket Complete{Pid::XferCmplt, U16(7)};

TGarPacket Waypoint(const std::string& name, std::uint8_t id = Pid::WptData) {
    TGarminWaypoint w;
    w.Name = name;
    return {id, EncodeWaypoint(w, Waypoints)};
}

TGarPacket Records(std::uint16_t n) { return {Pid::Records, U16(n)}; }

// A receiver holding two waypoints, one route of one point and one track of one point.
TFakeReceiver::TReply FullReceiver() {
    const std::string trackPoint(13, '\0');
    return AnswerWith({Product},
                      {{Cmnd::TransferWpt, {Records(2), Waypoint("A"), Waypoint("B"), Complete}},
                       {Cmnd::TransferRte,
                        {Records(2), {Pid::RteHdr, std::string(1, '\x03')}, Waypoint("R", Pid::RteWptData), Complete}},
                       {Cmnd::TransferTrk, {Records(1), {Pid::TrkData, trackPoint}, Complete}}});
}

// Records what the session writes, in order; fails on request.
struct TWriterLog {
    std::vector<std::string> Calls;
    std::string FailOn;
};

class TLoggingWriter : public TDownloadWriter {
public:
    explicit TLoggingWriter(TWriterLog& log) : Log(log) {}
    void WriteWaypoint(const TGarminWaypoint& w) override { Add("waypoint " + w.Name); }
    void WriteRoute(const TGarminRoute& r) override { Add("route " + std::to_string(r.Count)); }
    void WriteTrack(const TGarminTrack& t) override { Add("track " + std::to_string(t.Count)); }
    void Finish() override { Add("finish"); }

private:
    void Add(const std::string& call) {
        if (!Log.FailOn.empty() && call.rfind(Log.FailOn, 0) == 0) throw TQuillonError("Cannot write x.ovl");
        Log.Calls.push_back(call);
    }
    TWriterLog& Log;
};

struct TTitles : TSessionObserver {
    std::vector<std::string> Started;
    std::function<void()> OnWaypoint;
    void TransferStarting(const std::string& title) override { Started.push_back(title); }
    void WaypointReceived(const TGarminWaypoint&) override {
        if (OnWaypoint) OnWaypoint();
    }
};

struct TSessionRun {
    TFakeUi Ui;
    TGarmin Garmin{Ui};
    TFakeReceiver Gps{Garmin, Ui};
    TTitles Observer;
    TTransferSession Session{Garmin, Observer};
    TWriterLog Log;

    TSessionRun() { Gps.Reply = FullReceiver(); }
    TSessionResult Download() {
        return Session.Download("x.ovl", [this](const std::string&) { return std::make_unique<TLoggingWriter>(Log); });
    }
    std::vector<std::uint16_t> Commands() const {
        std::vector<std::uint16_t> commands;
        for (const TGarPacket& p : Gps.Sent())
            if (p.PacketId == Pid::CommandData) commands.push_back(TRecordReader(p.Data).U16(0));
        return commands;
    }
};

TEST(SessionDownload, WaypointsRoutesTracksInOrderIntoOneCompletedFile) {
    TSessionRun r;
    const TSessionResult result = r.Download();
    EXPECT_TRUE(result.Completed());
    EXPECT_EQ(result.Moved, (TMovedCounts{2, 1, 1}));
    EXPECT_EQ(r.Log.Calls, (std::vector<std::string>{"waypoint A", "waypoint B", "route 1", "track 1", "finish"}));
    EXPECT_EQ(r.Observer.Started,
              (std::vector<std::string>{"Downloading waypoints", "Downloading routes", "Downloading tracks"}));
    EXPECT_EQ(r.Commands(), (std::vector<std::uint16_t>{Cmnd::TransferWpt, Cmnd::TransferRte, Cmnd::TransferTrk}));
}

TEST(SessionDownload, StopEndsTheRunningTransferKeepsTheRestAndStillCompletesTheFile) {
    TSessionRun r;
    r.Observer.OnWaypoint = [&] { r.Session.Stop(TStopReason::PortLost, "Lost /dev/ttyUSB0"); };
    const TSessionResult result = r.Download();
    EXPECT_EQ(result.Reason, TStopReason::PortLost);
    EXPECT_EQ(result.Message, "Lost /dev/ttyUSB0");
    EXPECT_EQ(result.Moved, (TMovedCounts{1, 0, 0}));
    EXPECT_EQ(r.Log.Calls, (std::vector<std::string>{"waypoint A", "finish"}));
    EXPECT_EQ(r.Commands(), (std::vector<std::uint16_t>{Cmnd::TransferWpt}));
    EXPECT_EQ(r.Garmin.CancelReason(), "Lost /dev/ttyUSB0");

    r.Session.Stop(TStopReason::Cancelled, "later");  // the first reason counts
    EXPECT_EQ(r.Session.Stopped(), true);
    r.Observer.OnWaypoint = nullptr;
    EXPECT_EQ(
        r.Session.Download("y.ovl", [&](const std::string&) { return std::make_unique<TLoggingWriter>(r.Log); }).Reason,
        TStopReason::None);  // a new run starts afresh
}

TEST(SessionDownload, FailedWriteStopsTheRunAndLeavesTheFileAlone) {
    for (const char* failOn : {"route", "finish"}) {
        SCOPED_TRACE(failOn);
        TSessionRun r;
        r.Log.FailOn = failOn;
        const TSessionResult result = r.Download();
        EXPECT_EQ(result.Reason, TStopReason::WriteFailed);
        EXPECT_EQ(result.Message, "Cannot write x.ovl");
        EXPECT_THROW(std::rethrow_exception(result.Error), TQuillonError);  // kept for the host to word
        EXPECT_EQ(r.Log.Calls.back(), std::string(failOn) == "route" ? "waypoint B" : "track 1");
    }
}

TEST(SessionDownload, FileThatCannotBeOpenedThrowsBeforeTheReceiverIsAsked) {
    TSessionRun r;
    EXPECT_THROW(r.Session.Download("x.ovl",
                                    [](const std::string&) -> std::unique_ptr<TDownloadWriter> {
                                        throw TQuillonError("Cannot create file x.ovl");
                                    }),
                 TQuillonError);
    EXPECT_TRUE(r.Gps.FromPc.empty());
}

TEST(SessionDownload, FailureOfThePortStopsTheRun) {
    TSessionRun r;
    r.Garmin.OnTx = [](TGarmin&, const std::string&) { throw TQuillonError("COM1 is not open"); };
    const TSessionResult result = r.Download();
    EXPECT_EQ(result.Reason, TStopReason::Failed);
    EXPECT_EQ(result.Message, "COM1 is not open");
    EXPECT_EQ(r.Observer.Started.size(), 1u);
}

TEST(SessionUpload, WaypointsThenEachRouteWithCounts) {
    TSessionRun r;
    r.Gps.Reply = AnswerWith({Product});
    TUploadPlan plan;
    plan.Waypoints.resize(2);
    plan.Routes.push_back({"ROUTE 000", 0, {{48.0, 11.0}, {48.1, 11.1}}, {}});
    plan.Routes.push_back({"ROUTE 001", 2, {{48.2, 11.2}}, {}});
    const TSessionResult result = r.Session.Upload(plan);
    EXPECT_TRUE(result.Completed());
    EXPECT_EQ(result.Moved, (TMovedCounts{2, 2, 0}));
    EXPECT_EQ(r.Observer.Started, (std::vector<std::string>{"Uploading 2 waypoints", "Uploading ROUTE 000 (2 points)",
                                                            "Uploading ROUTE 001 (1 point)"}));
}

TEST(SessionUpload, StopKeepsTheRoutesFromStarting) {
    TSessionRun r;
    r.Gps.Reply = AnswerWith({Product});
    r.Ui.Step = [&] { r.Session.Stop(TStopReason::Cancelled, "cancelled"); };
    TUploadPlan plan;
    plan.Waypoints.resize(1);
    plan.Routes.push_back({"ROUTE 000", 0, {{48.0, 11.0}}, {}});
    const TSessionResult result = r.Session.Upload(plan);
    EXPECT_EQ(result.Reason, TStopReason::Cancelled);
    EXPECT_EQ(result.Moved, TMovedCounts{});
    EXPECT_EQ(r.Observer.Started.size(), 1u);
}

}  // namespace
