// The transfer engine wired in-process to the simulated receiver: whole downloads and
// uploads, also over a line that corrupts and loses.
#include <cstdlib>
#include <ctime>
#include <optional>

#include <gtest/gtest.h>

#include "garmin/FakeReceiver.h"
#include "garmin/records/TrackPointFormats.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/ProtocolArrayText.h"
#include "sim/SimReceiver.h"

namespace {

// Joins a TGarmin engine to a TSimReceiver in memory. Frames the engine writes go straight into
// the receiver, while the receiver's bytes gather in ToEngine until the next step of the engine's
// wait delivers them. When nothing has gathered, that step moves both sides one second ahead, so
// timeouts and resends need no real waiting. Connect must come before a transfer, because there is
// no receiver until then. Calling it again puts a fresh receiver on the line while the same engine
// carries on.
struct TReceiverCase {
    const char* Name;
    const char* Protocols;  // empty: product 73 from the table
};

class EngineWithSim : public ::testing::TestWithParam<TReceiverCase> {
protected:
    // The receiver on a line that corrupts and loses as asked.
    TSimReceiver& Connect(double corrupt = 0.0, double lose = 0.0) {
        TSimConfig config;
        if (*GetParam().Protocols) {
            config.ProtocolArray = EncodeProtocolArray(GetParam().Protocols);
            config.ProductId = 999;
        }
        config.CorruptRate = corrupt;
        config.LoseRate = lose;
        // A fixed seed makes the damage repeatable from run to run.
        config.Seed = 11;
        // The high limit keeps the receiver from giving up on a packet while the line is bad.
        config.MaxResends = 1000;
        // Replaces the previous receiver together with its upload record, so counts start again
        // from nothing and references into the old record become invalid.
        Sim.emplace(config, Data);
        // Bytes the previous receiver had sent must not reach the engine as if they came from the
        // new one.
        ToEngine.clear();
        // Only gathers the bytes. The receiver may answer while the engine is still inside its own
        // write, and delivering here would enter the engine a second time.
        Sim->OnOutput = [this](const std::string& bytes) { ToEngine += bytes; };
        return *Sim;
    }

    void SetUp() override {
        // Keeps conversions through local time the same on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // Looks up Sim at each write, so the handler still holds after Connect has replaced the
        // receiver.
        Line.OnWrite = [this](const std::string& frame) { Sim->Receive(frame); };
        // One step of the host's wait: the receiver's bytes, or a second of time passing.
        User.Step = [this] {
            if (!ToEngine.empty()) {
                std::string bytes;
                // Empties the buffer before delivery. Deliver can make the engine write and the
                // receiver answer, which appends to ToEngine; clearing it afterwards would lose
                // that answer.
                bytes.swap(ToEngine);
                Line.Deliver(bytes);
                return;
            }
            // Ten receiver ticks go with 1000 ms on the engine's timer, so a tick stands for 100
            // ms. Changing one number without the other would let the two sides' timeouts drift
            // apart.
            for (int i = 0; i < 10; ++i) Sim->Tick();
            Garmin.TimerTick(1000);
        };
        User.StepsBeforeCancel = 100000;
    }

    const TSimDataSet Data = ParseDataSet(BuiltinDataSetJson());
    // Runs one transfer to its end.
    TTransferOutcome Run(const std::function<void()>& start) {
        int steps = 0;
        return RunTransfer(Garmin, User, start, steps);
    }

    TFakeOperation User;
    TMemoryChannel Line;
    // Built from references to Line and User, so it must stay declared after both.
    TGarmin Garmin{std::make_unique<TSerialLink>(Line), User};
    std::optional<TSimReceiver> Sim;
    std::string ToEngine;
};

// Over a line that damages bytes and loses the host's packets, acknowledgements included, the
// download is the same as over a clean one: nothing doubled, nothing missing.
TEST_P(EngineWithSim, DownloadsEverythingTheReceiverHoldsAlsoOverABadLine) {
    for (const auto& [corrupt, lose] : {std::pair{0.0, 0.0}, std::pair{0.01, 0.2}}) {
        SCOPED_TRACE(corrupt);
        Connect(corrupt, lose);
        int faults = 0;
        // Adds one for each log line that mentions a loss.
        Sim->OnLog = [&](const std::string& line) { faults += line.find(" lost") != std::string::npos; };
        std::vector<TGarminWaypoint> waypoints;
        std::vector<TGarminRoute> routes;
        std::vector<TGarminTrack> tracks;
        // The handlers capture lists that live for one pass only, so they are set anew in each
        // pass before a transfer starts.
        Garmin.OnWaypoint = [&](const TGarminWaypoint& w) { waypoints.push_back(w); };
        Garmin.OnRoute = [&](const TGarminRoute& r) { routes.push_back(r); };
        Garmin.OnTrack = [&](const TGarminTrack& t) { tracks.push_back(t); };
        EXPECT_EQ(Run([this] { Garmin.StartDownload(TRecordKind::Waypoint); }), TTransferOutcome::Completed);
        EXPECT_EQ(Run([this] { Garmin.StartDownload(TRecordKind::Route); }), TTransferOutcome::Completed);
        EXPECT_EQ(Run([this] { Garmin.StartDownload(TRecordKind::Track); }), TTransferOutcome::Completed);
        EXPECT_EQ(User.Errors, std::vector<std::string>{});
        // Shows that the bad line really lost packets and the clean one did not; otherwise the
        // second pass could succeed without testing anything.
        EXPECT_EQ(faults > 0, lose > 0);

        ASSERT_EQ(waypoints.size(), Data.Waypoints.size());
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            EXPECT_EQ(waypoints[i].Name, Data.Waypoints[i].Name);
            // Positions travel as 32-bit fractions of a half circle, about 8.4e-8 degrees a step,
            // so 1e-6 covers the rounding.
            EXPECT_NEAR(waypoints[i].Latitude, Data.Waypoints[i].Latitude, 1e-6);
        }
        ASSERT_EQ(routes.size(), Data.Routes.size());
        for (std::size_t r = 0; r < routes.size(); ++r) {
            EXPECT_EQ(routes[r].Name, Data.Routes[r].Name);
            ASSERT_EQ(routes[r].Points.size(), Data.Routes[r].Points.size());
            EXPECT_EQ(routes[r].Points[1].Name, Data.Routes[r].Points[1].Name);
        }
        std::size_t points = 0, segments = 0;
        for (const TGarminTrack& t : tracks)
            for (const TGarminTrackPoint& point : t.Points) {
                ++points;
                segments += point.NewSegment;
            }
        // Only totals over the tracks are compared here, and they are the same for each receiver
        // case.
        EXPECT_EQ(points, 20u);
        EXPECT_EQ(segments, 3u);
    }
}

TEST_P(EngineWithSim, UploadsArriveInTheReceiversFormatsAlsoOverABadLine) {
    const std::vector<TGarminWaypoint> waypoints(Data.Waypoints.begin(), Data.Waypoints.begin() + 3);
    const TSimRoute& source = Data.Routes[1];
    const TGarminRoute route{"IGNORED", 0, source.Points};
    User.RouteAnswer = 12;
    // The receiver acts once on a packet that the engine repeats because an ACK was lost.
    for (const auto& [corrupt, lose] : {std::pair{0.0, 0.0}, std::pair{0.05, 0.1}}) {
        SCOPED_TRACE(corrupt);
        Connect(corrupt, lose);
        EXPECT_EQ(Run([&] { Garmin.StartWaypointUpload(waypoints); }), TTransferOutcome::Completed);
        EXPECT_EQ(Run([&] { Garmin.StartRouteUpload("Stadt", route); }), TTransferOutcome::Completed);

        const TUploadRecord& got = Sim->Uploads();
        ASSERT_EQ(got.Waypoints.size(), 3u);
        EXPECT_EQ(got.Waypoints[2].Name, waypoints[2].Name);
        EXPECT_NEAR(got.Waypoints[2].Longitude, waypoints[2].Longitude, 1e-6);
        ASSERT_EQ(got.Routes.size(), 1u);
        EXPECT_EQ(got.Routes[0].Name, "STADT");
        ASSERT_EQ(got.Routes[0].Points.size(), source.Points.size());
        EXPECT_EQ(got.Routes[0].Points[3].Name, source.Points[3].Name);
        EXPECT_EQ(got.Completions, (std::vector<std::uint16_t>{7, 7}));
        EXPECT_EQ(got.Errors, std::vector<std::string>{});
        // 254, 27, three 35, 12; 254, 27, 29, four 30 (and three 98 under A201), 12
        const std::size_t once = *GetParam().Protocols ? 6 + 11 : 6 + 8;
        // Packets also counts repeats, while the waypoint and route lists above do not. With
        // losses the count must therefore exceed the plain sequence; on the clean line one extra
        // packet is already an error.
        if (lose > 0) {
            EXPECT_GT(got.Packets.size(), once);
        } else {
            EXPECT_EQ(got.Packets.size(), once);
        }
        // With a protocol list the route's points are joined by link records, three for four
        // points. Without one, the number the fake user answered with must arrive as the route's
        // number.
        if (*GetParam().Protocols) {
            EXPECT_EQ(got.RouteLinks, std::vector<int>{3});
        } else {
            EXPECT_EQ(got.Routes[0].Number, 12);
        }
    }
}

// Two tracks, the first of two segments: a receiver with headers keeps the tracks apart and the
// break as a mark; one without sees a new track wherever a track or segment begins.
TEST_P(EngineWithSim, TracksArriveWithTheirSegmentsTimesAndNamesWhereTheFormatHasThem) {
    const double start = 45413.5;  // 2024-05-01 12:00 UTC
    // The four points cover time with altitude, time alone, neither, and altitude alone. The third
    // starts a new segment, and 1.0 / 1440 is one minute as a part of a day.
    const std::vector<TGarminTrack> tracks = {{"Runde am Gipfelkreuz Nord und zurueck ins Tal ueber die Alm",
                                               false,
                                               0,
                                               {{47.1, 11.1, start, 500.0f, true},
                                                {47.2, 11.2, start + 1.0 / 1440, MissingAltitude, false},
                                                {47.3, 11.3, 0.0, MissingAltitude, true},
                                                {47.4, 11.4, 0.0, 612.5f, false}}},
                                              {"Zwei", false, 0, {{-33.9, 151.2, 0.0, MissingAltitude, true}}}};
    Connect(0.05, 0.1);
    EXPECT_EQ(Run([&] { Garmin.StartTrackUpload(tracks); }), TTransferOutcome::Completed);

    const TUploadRecord& got = Sim->Uploads();
    EXPECT_EQ(got.Errors, std::vector<std::string>{});
    // A track upload completes with 6, where the waypoint and route uploads complete with 7.
    EXPECT_EQ(got.Completions, std::vector<std::uint16_t>{6});
    const bool headers = *GetParam().Protocols;
    // Headers count as records: two headers and five points make 7, the points alone 5.
    EXPECT_EQ(got.RecordCounts, std::vector<std::uint16_t>{static_cast<std::uint16_t>(headers ? 7 : 5)});
    // Where each received track begins among the points sent, and where segments break in it.
    const std::vector<std::vector<TGarminTrackPoint>> sent = {tracks[0].Points, tracks[1].Points};
    struct TExpected {
        std::string Name;
        // Track and First locate the piece in the points sent. With Track 0 and First 2, the
        // received point 1 is compared with sent[0][3], at latitude 47.4.
        std::size_t Track, First, Count;
        std::vector<bool> Breaks;
    };
    std::vector<TExpected> expected;
    if (headers) {
        // The first point was sent with a segment mark but is expected without one, because the
        // header already begins the track. Only the break at the third point remains.
        expected.push_back({tracks[0].Name.substr(0, TrackNameLength), 0, 0, 4, {false, false, true, false}});
        expected.push_back({"Zwei", 1, 0, 1, {false}});
    } else {
        // Without headers the four points split at the third into two tracks of two. The segment
        // mark is used up by the split, so no break is left within either, and the names are lost.
        expected.push_back({"", 0, 0, 2, {false, false}});
        expected.push_back({"", 0, 2, 2, {false, false}});
        expected.push_back({"", 1, 0, 1, {false}});
    }
    ASSERT_EQ(got.Tracks.size(), expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t) {
        SCOPED_TRACE(t);
        const TExpected& e = expected[t];
        EXPECT_EQ(got.Tracks[t].Name, e.Name);
        ASSERT_EQ(got.Tracks[t].Points.size(), e.Count);
        for (std::size_t i = 0; i < e.Count; ++i) {
            const TGarminTrackPoint& was = sent[e.Track][e.First + i];
            const TGarminTrackPoint& is = got.Tracks[t].Points[i];
            EXPECT_NEAR(is.Latitude, was.Latitude, 1e-6);
            EXPECT_NEAR(is.Longitude, was.Longitude, 1e-6);
            EXPECT_NEAR(is.Time * 86400.0, was.Time * 86400.0, 0.5);  // to the second; 0 stays "no time"
            // Without headers the format has no altitude either. The sent values 500 and 612.5 are
            // exact as floats, so they can be compared for equality.
            EXPECT_EQ(is.Altitude, headers ? was.Altitude : MissingAltitude);
            EXPECT_EQ(is.NewSegment, e.Breaks[i]);
        }
    }
}

// The tests treat any nonempty list as a receiver with track headers and route links. A new list
// lacking either would need those checks changed as well.
INSTANTIATE_TEST_SUITE_P(
    Receivers, EngineWithSim,
    ::testing::Values(TReceiverCase{"Product73", ""},
                      TReceiverCase{"ProtocolArray", "P000,L001,A010,A100,D108,A201,D202,D108,D210,A301,D310,D301"},
                      TReceiverCase{"FitnessTracks", "P000,L001,A010,A100,D108,A201,D202,D108,D210,A302,D312,D302"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
