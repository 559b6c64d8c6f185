/*
 * Runs whole downloads and uploads through TTransferSession against a scripted receiver, then
 * checks the result, the commands sent, the writer's calls and the files on disk. FullReceiver()
 * supplies the replies, TLoggingWriter notes each write in a shared TWriterLog, and TSessionRun
 * joins both to the rig and a temporary directory. Tests set replies, hooks and FailOn before
 * Download() or Upload(), because these return only when the run has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "base/FileError.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/RecordBytes.h"
#include "session/SessionRig.h"
#include "tests/TestFiles.h"

namespace {

using P = TGarminProtocol;

// Product 73 of the built-in table: D103 waypoints and route points, D201 headers, D300 points.
const TGarminPacket Product = ProductData(73, 300, "eTrex Vista");
// The scripted records are encoded with this pair, which has to agree with the formats the session
// picks for product 73, or it could not decode them.
const TGarminProtocols Waypoints{P::A100, P::D103};
const TGarminPacket WaypointsComplete = TransferComplete(DeviceCommand::TransferWpt);
const TGarminPacket RoutesComplete = TransferComplete(DeviceCommand::TransferRte);
const TGarminPacket TracksComplete = TransferComplete(DeviceCommand::TransferTrk);

// Only the name is filled in. The id turns the same D103 encoding into a route point, as product
// 73 uses one format for both.
TGarminPacket Waypoint(const std::string& name, std::uint8_t id = Pid::WptData) {
    TGarminWaypoint w;
    w.Name = name;
    return {id, EncodeWaypoint(w, Waypoints)};
}

// The number counts the packets between this one and the completion, not finished records: a route
// with one point announces 2, its header and its point.
TGarminPacket Records(std::uint16_t n) { return {Pid::Records, U16(n)}; }

// A receiver holding two waypoints, one route of one point and one track of one point.
TFakeReceiver::TReply FullReceiver() {
    // A D300 point takes 13 bytes: two coordinates and a time of 4 bytes each, then one byte that
    // flags a new track. The flag is 0 here, and the tests still expect one track of one point.
    const std::string trackPoint(13, '\0');
    return AnswerWith(
        {Product},
        {{DeviceCommand::TransferWpt, {Records(2), Waypoint("A"), Waypoint("B"), WaypointsComplete}},
         {DeviceCommand::TransferRte,
          {Records(2), {Pid::RteHdr, std::string(1, '\x03')}, Waypoint("R", Pid::RteWptData), RoutesComplete}},
         {DeviceCommand::TransferTrk, {Records(1), {Pid::TrkData, trackPoint}, TracksComplete}}});
}

// Records what the session writes, in order; fails on request.
struct TWriterLog {
    // Lives outside the writer, so the calls can still be read after the session has destroyed it.
    std::vector<std::string> Calls;
    // The start of the call that shall fail, such as "route" for "route 1"; empty lets every call
    // succeed.
    std::string FailOn;
};

// Creates its file at once and fills it with the calls when finished.
class TLoggingWriter : public TDownloadWriter {
public:
    // Creating the file at once means that a run which fails or receives nothing has something on
    // disk to clean up, which Leftovers() would reveal.
    TLoggingWriter(TWriterLog& log, std::string fileName) : Log(log), FileName(std::move(fileName)) {
        WriteFile(FileName, "");
    }
    void WriteWaypoint(const TGarminWaypoint& w) override { Add("waypoint " + w.Name); }
    void WriteRoute(const TGarminRoute& r) override { Add("route " + std::to_string(r.Points.size())); }
    void WriteTrack(const TGarminTrack& t) override { Add("track " + std::to_string(t.Points.size())); }
    void Finish() override {
        // Logged before the text is put together, so "finish" becomes the last line of the file.
        // With FailOn set to "finish" this throws and the file stays empty.
        Add("finish");
        std::string text;
        for (const std::string& call : Log.Calls) text += call + "\n";
        WriteFile(FileName, text);
    }

private:
    void Add(const std::string& call) {
        // rfind with position 0 matches only at the beginning. The throw comes before the push, so
        // a failed call never appears in the log.
        if (!Log.FailOn.empty() && call.rfind(Log.FailOn, 0) == 0)
            throw TFileError(TFileAction::Write, FileName, "No space left on device");
        Log.Calls.push_back(call);
    }
    TWriterLog& Log;
    std::string FileName;
};

struct TSessionRun : TSessionRig {
    TWriterLog Log;
    TTempDir Dir;
    // Built from Dir, which therefore has to be declared first: members are initialised in the
    // order of their declaration.
    const std::string Target = Dir / "x.ovl";

    TSessionRun() { Gps.Reply = FullReceiver(); }
    // Hides the rig's own Download, hence the qualified call. The factory hands the writer the
    // name the session passes in, which need not be the target.
    TSessionResult Download(const std::string& target) {
        return TSessionRig::Download(
            target, [this](const std::string& fileName) { return std::make_unique<TLoggingWriter>(Log, fileName); });
    }
    TSessionResult Download() { return Download(Target); }
    // What a run left in the folder besides the target.
    std::vector<std::string> Leftovers() const {
        // Left unsorted, since the tests compare it only with an empty list.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Dir / ""))
            if (entry.path() != Target) names.push_back(entry.path().filename().string());
        return names;
    }
    // Reads the 16-bit command at the start of each command packet and passes over packets with
    // other ids, so a test sees just the transfers asked for and aborted.
    std::vector<std::uint16_t> Commands() const {
        std::vector<std::uint16_t> commands;
        for (const TGarminPacket& p : Gps.Sent())
            if (p.PacketId == Pid::CommandData) commands.push_back(TRecordReader(p.Data).U16(0));
        return commands;
    }
};

TEST(SessionDownload, WaypointsRoutesTracksInOrderIntoOneCompletedFile) {
    TSessionRun r;
    const TSessionResult result = r.Download();
    EXPECT_TRUE(result.Whole());
    EXPECT_TRUE(result.Saved);
    // The counts stand for waypoints, routes and tracks, in that order.
    EXPECT_EQ(result.Moved, (TMovedCounts{2, 1, 1}));
    EXPECT_EQ(r.Log.Calls, (std::vector<std::string>{"waypoint A", "waypoint B", "route 1", "track 1", "finish"}));
    EXPECT_EQ(ReadFile(r.Target), "waypoint A\nwaypoint B\nroute 1\ntrack 1\nfinish\n");
    EXPECT_EQ(r.Leftovers(), std::vector<std::string>{});
    EXPECT_EQ(r.User.Started,
              (std::vector<std::string>{"Downloading waypoints", "Downloading routes", "Downloading tracks"}));
    EXPECT_EQ(r.Commands(), (std::vector<std::uint16_t>{DeviceCommand::TransferWpt, DeviceCommand::TransferRte,
                                                        DeviceCommand::TransferTrk}));
}

TEST(SessionDownload, StopEndsTheRunningTransferKeepsTheRestAndStillCompletesTheFile) {
    TSessionRun r;
    // Stops from inside the callback for the first waypoint. "A" is kept and counted, "B" is not,
    // and the abort command goes out in place of the requests for routes and tracks.
    r.User.OnWaypoint = [&] { r.Session.Stop(TStopReason::PortLost, "Lost /dev/ttyUSB0"); };
    const TSessionResult result = r.Download();
    EXPECT_EQ(result.Reason, TStopReason::PortLost);
    EXPECT_EQ(result.Message, "Lost /dev/ttyUSB0");
    EXPECT_EQ(result.Moved, (TMovedCounts{1, 0, 0}));
    EXPECT_EQ(r.Log.Calls, (std::vector<std::string>{"waypoint A", "finish"}));
    EXPECT_TRUE(result.Saved);
    EXPECT_EQ(r.Commands(), (std::vector<std::uint16_t>{DeviceCommand::TransferWpt, DeviceCommand::AbortTransfer}));
    EXPECT_EQ(r.Receiver.Engine().CancelReason(), "Lost /dev/ttyUSB0");

    r.Session.Stop(TStopReason::Cancelled, "later");  // the first reason counts
    EXPECT_EQ(r.Session.Stopped(), true);
    // Left in place, the hook would stop the second run at its first waypoint too.
    r.User.OnWaypoint = nullptr;
    EXPECT_EQ(r.Download(r.Dir / "y.ovl").Reason, TStopReason::None);  // a new run starts afresh
}

// The failure names the target, not the file beside it that was written: the user never sees that.
TEST(SessionDownload, FailedWriteStopsTheRunAndLeavesTheTargetAsItWas) {
    // One failure comes in the middle of the run, the other at the very end, when all records have
    // been written.
    for (const char* failOn : {"route", "finish"}) {
        SCOPED_TRACE(failOn);
        TSessionRun r;
        WriteFile(r.Target, "earlier content");
        r.Log.FailOn = failOn;
        const TSessionResult result = r.Download();
        EXPECT_EQ(result.Reason, TStopReason::WriteFailed);
        // The writer throws with the name of the file it was given. The expected message has the
        // same action and reason but names the target.
        const TFileError named(TFileAction::Write, r.Target, "No space left on device");
        EXPECT_EQ(result.Message, named.what());
        EXPECT_FALSE(result.Saved);
        try {
            // Rethrowing shows that the exception kept its type: anything but a TFileError would
            // escape the handler and fail the test. Error must not be null here, as
            // rethrow_exception requires.
            std::rethrow_exception(result.Error);  // kept for the host to word
        } catch (const TFileError& error) {
            EXPECT_EQ(error.FileName, r.Target);
        }
        // The last call that succeeded: "route 1" fails right after "waypoint B", and "finish"
        // right after "track 1".
        EXPECT_EQ(r.Log.Calls.back(), std::string(failOn) == "route" ? "waypoint B" : "track 1");
        EXPECT_EQ(ReadFile(r.Target), "earlier content");
        EXPECT_EQ(r.Leftovers(), std::vector<std::string>{});
    }
}

// A receiver that holds nothing, or stops answering before anything arrived: the user's file
// stays byte for byte, and nothing is left beside it.
TEST(SessionDownload, NothingReceivedLeavesTheTargetAsItWas) {
    const auto empty = AnswerWith({Product}, {{DeviceCommand::TransferWpt, {Records(0), WaypointsComplete}},
                                              {DeviceCommand::TransferRte, {Records(0), RoutesComplete}},
                                              {DeviceCommand::TransferTrk, {Records(0), TracksComplete}}});
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent receiver" : "empty receiver");
        TSessionRun r;
        WriteFile(r.Target, "earlier content");
        r.Gps.Reply = silent ? TFakeReceiver::TReply{} : empty;
        r.Gps.AckPackets = !silent;
        // Replaces the step that would serve the receiver, so the run ends at its first wait.
        if (silent) r.User.Step = [&] { r.Session.Stop(TStopReason::ReceiverSilent, "no answer"); };
        const TSessionResult result = r.Download();
        // A receiver with nothing to give still makes a completed run; Saved is false in both
        // cases, because no record arrived.
        EXPECT_EQ(result.Completed(), !silent);
        EXPECT_FALSE(result.Saved);
        EXPECT_FALSE(result.Moved.Any());
        EXPECT_EQ(ReadFile(r.Target), "earlier content");
        EXPECT_EQ(r.Leftovers(), std::vector<std::string>{});
    }
}

// One bad record, a route record that never came, and a receiver without tracks: the rest is
// saved, the result says what was left out and missing, and the missing track protocol costs no
// waiting.
TEST(SessionDownload, SkippedRecordsAndUnsupportedTransfersAreInTheResult) {
    TSessionRun r;
    // The protocol array names no track protocol. Of the 3 waypoints announced the second is too
    // short to decode, and of the 2 route packets only the header comes.
    r.Gps.Reply =
        AnswerWith({ProductData(8, 100, "No tracks"), ProtocolArray({"A100", "D103", "A200", "D201", "D103"})},
                   {{DeviceCommand::TransferWpt,
                     {Records(3), Waypoint("A"), {Pid::WptData, "bad"}, Waypoint("C"), WaypointsComplete}},
                    {DeviceCommand::TransferRte, {Records(2), {Pid::RteHdr, std::string(21, 'R')}, RoutesComplete}}});
    // A small budget, so that a session which waited for tracks would be cancelled and fail the
    // check for completion.
    r.User.StepsBeforeCancel = 20;
    const TSessionResult result = r.Download();
    EXPECT_TRUE(result.Completed());
    EXPECT_FALSE(result.Whole());
    EXPECT_TRUE(result.Saved);
    // "A" and "C" count. The route does not, as its only point never arrived.
    EXPECT_EQ(result.Moved, (TMovedCounts{2, 0, 0}));
    // The position counts from 1 among the records received, so "bad" is number 2.
    EXPECT_EQ(result.Skipped, (std::vector<TSkippedRecord>{{TRecordKind::Waypoint, 2, "Short Packet"}}));
    EXPECT_EQ(result.Missing, (std::vector<TMissingRecords>{{TRecordKind::Route, 1}}));
    EXPECT_EQ(result.NotSupported, std::vector<TRecordKind>{TRecordKind::Track});
    EXPECT_EQ(r.Commands(), (std::vector<std::uint16_t>{DeviceCommand::TransferWpt, DeviceCommand::TransferRte}));
}

TEST(SessionDownload, FileThatCannotBeOpenedThrowsBeforeTheReceiverIsAsked) {
    TSessionRun r;
    EXPECT_THROW(r.Session.StartDownload(
                     r.Target,
                     [](const std::string&) -> std::unique_ptr<TDownloadWriter> {
                         throw TQuillonError("Cannot create file x.ovl");
                     },
                     TRecordKinds::All()),
                 TQuillonError);
    // The writer is opened before anything is sent, so a file that cannot be created costs no
    // transfer.
    EXPECT_TRUE(r.Gps.FromPc.empty());
}

TEST(SessionDownload, FailureOfThePortStopsTheRun) {
    TSessionRun r;
    // Throws as soon as the session sends. The exception does not reach the caller of Download()
    // but becomes the reason and message of the result.
    r.Line.OnWrite = [](const std::string&) { throw TQuillonError("COM1 is not open"); };
    const TSessionResult result = r.Download();
    EXPECT_EQ(result.Reason, TStopReason::Failed);
    EXPECT_EQ(result.Message, "COM1 is not open");
    // The title of the first transfer is announced before the failure; the other two never start.
    EXPECT_EQ(r.User.Started.size(), 1u);
}

TEST(SessionUpload, WaypointsThenEachRouteWithCounts) {
    TSessionRun r;
    r.Gps.Reply = AnswerWith({Product});
    TUploadPlan plan;
    // Two default waypoints are enough, as only their number is checked.
    plan.Waypoints.resize(2);
    plan.Routes.push_back({"ROUTE 000", 0, {{48.0, 11.0}, {48.1, 11.1}}, {}, {}});
    plan.Routes.push_back({"ROUTE 001", 2, {{48.2, 11.2}}, {}, {}});
    const TSessionResult result = r.Upload(plan);
    EXPECT_TRUE(result.Completed());
    // Each route counts once, whatever its number of points: 2 routes, not 3 points.
    EXPECT_EQ(result.Moved, (TMovedCounts{2, 2, 0}));
    EXPECT_EQ(r.User.Started, (std::vector<std::string>{"Uploading 2 waypoints", "Uploading ROUTE 000 (2 points)",
                                                        "Uploading ROUTE 001 (1 point)"}));
}

TEST(SessionUpload, StopKeepsTheRoutesFromStarting) {
    TSessionRun r;
    r.Gps.Reply = AnswerWith({Product});
    // Cancels at the first wait, before the receiver has been served, so nothing counts as moved.
    r.User.Step = [&] { r.Session.Stop(TStopReason::Cancelled, "cancelled"); };
    TUploadPlan plan;
    plan.Waypoints.resize(1);
    plan.Waypoints[0].Name = "HOME";
    plan.Routes.push_back({"ROUTE 000", 0, {{48.0, 11.0}}, {}, {}});
    const TSessionResult result = r.Upload(plan);
    EXPECT_EQ(result.Reason, TStopReason::Cancelled);
    EXPECT_EQ(result.Moved, TMovedCounts{});
    // Both the interrupted waypoint and the route that was never begun are listed by name, so the
    // user can be told what is still to be sent.
    EXPECT_EQ(result.Unsent.Waypoints, std::vector<std::string>{"HOME"});
    EXPECT_EQ(result.Unsent.Routes, std::vector<std::string>{"ROUTE 000"});
    EXPECT_EQ(r.User.Started.size(), 1u);
}

}  // namespace
