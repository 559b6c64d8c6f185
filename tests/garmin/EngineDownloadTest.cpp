/*
 * Runs downloads of waypoints, routes and tracks against a scripted receiver and checks both what
 * the engine hands out and what it puts on the line. A test fills Reply with the identity packets
 * and with the answer to each transfer command, then calls one of the Download functions, which
 * waits until the transfer completes, ends by itself or is cancelled. The records arrive through
 * the handlers that TEngine installs, and the packet log, the dialog and the outcome are compared
 * afterwards. Set Reply, handlers and StepsBeforeCancel before the call, as the whole exchange
 * takes place inside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "garmin/FakeReceiver.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/records/RecordBytes.h"
#include "tests/platform/TimeZone.h"

namespace {

using P = TGarminProtocol;
using TPackets = std::vector<TGarminPacket>;

// Product 73 of the built-in table: D103 waypoints, D201 route headers, D300 track points.
const TGarminPacket TableProduct = ProductData(73, 300, "eTrex Vista");
// The format in which Waypoint packs its records has to agree with what the engine selects for the
// receiver in use, here D103 for product 73.
const TGarminProtocols TableWaypoints{P::A100, P::D103};
// An id outside the table: only its protocol array identifies it.
const TGarminPacket UnknownProduct = ProductData(8, 100, "Newer unit");
// The order matters: the D entries belong to the A entry before them, so D108 stands once for
// waypoints and once more for route points.
const TGarminPacket NewerArray =
    ProtocolArray({"P000", "L001", "A100", "D108", "A201", "D202", "D108", "D210", "A301", "D310", "D301"});

// The same bytes serve as a waypoint or as a route point, and the packet id tells which. The
// position is fixed, so waypoints of one format differ by name, and two with the same name and id
// are identical packets.
TGarminPacket Waypoint(const std::string& name, const TGarminProtocols& protocols, std::uint8_t id = Pid::WptData) {
    TGarminWaypoint w;
    w.Name = name;
    w.Latitude = 50.5;
    w.Longitude = 7.25;
    return {id, EncodeWaypoint(w, protocols)};
}

// The count covers headers as well as points: a track of one header and 200 points announces 201.
TGarminPacket Records(std::uint16_t n) { return {Pid::Records, U16(n)}; }
const TGarminPacket Complete = TransferComplete(DeviceCommand::TransferWpt);
const TGarminPacket RoutesComplete = TransferComplete(DeviceCommand::TransferRte);
const TGarminPacket TracksComplete = TransferComplete(DeviceCommand::TransferTrk);

// Thirteen bytes: 8 of position, 4 of time and the flag that starts a segment, set for point 0.
// The latitude grows with i, so neighbouring points are different packets and are not taken for a
// resend.
TGarminPacket D300Point(int i) {
    std::string data;
    AppendPosition(data, 50.0 + i * 1e-4, 7.0);
    AppendU32(data, 0);
    AppendU8(data, i == 0);
    return {Pid::TrkData, data};
}

// Collects what the engine hands out. A test that assigns its own handler replaces the one set
// here, and the matching list then stays empty unless that handler fills it.
struct TEngine : TEngineRig {
    std::vector<TGarminWaypoint> Waypoints;
    std::vector<TGarminRoute> Routes;  // copies, as a handler must take them
    std::vector<TGarminTrack> Tracks;

    TEngine() {
        Garmin.OnWaypoint = [this](const TGarminWaypoint& w) { Waypoints.push_back(w); };
        Garmin.OnRoute = [this](const TGarminRoute& r) { Routes.push_back(r); };
        Garmin.OnTrack = [this](const TGarminTrack& t) { Tracks.push_back(t); };
    }
};

TEST(Download, TypicalWaypointDownloadOnTheLine) {
    TEngine e;
    e.Gps.Reply = AnswerWith({TableProduct, NewerArray},
                             {{DeviceCommand::TransferWpt,
                               {Records(3), Waypoint("ALPHA", TableWaypoints), Waypoint("BRAVO", TableWaypoints),
                                Waypoint("CHARLY", TableWaypoints), Complete}}});
    e.DownloadWaypoints();

    // An entry holds the sender, the packet id and, after a slash, a value from the packet: PC
    // 6/255 acknowledges packet 255, PC 10/7 is command 7, GPS 27/3 announces three records. The
    // command goes out right after the product data, because the table already describes product
    // 73. The array that follows is acknowledged and does not cause a second command.
    const std::vector<std::string> line = {
        "PC 254",  "GPS 6/254", "GPS 255", "PC 6/255", "PC 10/7", "GPS 253", "PC 6/253", "GPS 6/10", "GPS 27/3",
        "PC 6/27", "GPS 35",    "PC 6/35", "GPS 35",   "PC 6/35", "GPS 35",  "PC 6/35",  "GPS 12/7", "PC 6/12",
    };
    EXPECT_EQ(e.Gps.Log, line);
    ASSERT_EQ(e.Waypoints.size(), 3u);
    EXPECT_EQ(e.Waypoints[2].Name, "CHARLY");
    EXPECT_NEAR(e.Waypoints[0].Latitude, 50.5, 1e-6);

    const TProgressLog& dialog = e.User.LastProgress();
    EXPECT_EQ(e.Outcome, TTransferOutcome::Completed);
    EXPECT_EQ(dialog.Messages.front(), "Initialize GPS");
    // rfind with position 0 can match at the start alone, so this tests a prefix; the text after
    // the product number is left open.
    EXPECT_EQ(dialog.Messages.back().rfind("GPS ID: 73\r\n", 0), 0u);
    EXPECT_EQ(dialog.Maxima, std::vector<int>{3});
    // The bar starts at 0 when the count of 3 arrives and moves by one with each waypoint.
    EXPECT_EQ(dialog.Progress, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(e.Garmin.Running());
    EXPECT_EQ(e.Garmin.Product().ProductID, 73);
    // The array added to what the table gave.
    EXPECT_TRUE(e.Garmin.Capabilities().RouteProtocols.Contains(P::A201));
    EXPECT_TRUE(e.Garmin.Capabilities().RouteProtocols.Contains(P::D201));
}

TEST(Download, IdentificationWaitsForANonEmptySet) {
    struct TCase {
        const char* Legend;
        TPackets Identity;
        std::vector<std::string> PcPackets;  // what the PC sends, acknowledgements left out
    };
    // PC 10/4 asks for the routes and must appear once, as soon as some packet has given the
    // receiver a route protocol. An unknown product without an array gives none, so that case goes
    // straight to the abort, PC 10/0.
    const TCase cases[] = {
        // Nothing completes the transfer: it is cancelled, and its abort goes out last.
        {"table receiver", {TableProduct}, {"PC 254", "PC 10/4", "PC 10/0"}},
        {"array receiver", {UnknownProduct, NewerArray}, {"PC 254", "PC 10/4", "PC 10/0"}},
        {"unknown without array", {UnknownProduct}, {"PC 254", "PC 10/0"}},
        // Command 50 after each capability packet while the PVT set holds D800, ahead of the
        // transfer's command; the product data that empties the sets stops it.
        {"pvt receiver",
         {UnknownProduct, ProtocolArray({"A100", "D108", "A201", "D202", "A800", "D800"}),
          ProtocolArray({"A800", "D800"}), UnknownProduct},
         {"PC 254", "PC 10/50", "PC 10/4", "PC 10/50", "PC 10/0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TEngine e;
        // None of the cases scripts an answer to the route command, so the wait would not end
        // without a cancel. Thirty steps leave room for the longest identity, four packets.
        e.User.StepsBeforeCancel = 30;
        e.Gps.Reply = AnswerWith(c.Identity);
        e.DownloadRoutes();
        std::vector<std::string> pc;
        for (const TGarminPacket& p : e.Gps.Sent()) pc.push_back(Describe("PC", p));
        EXPECT_EQ(pc, c.PcPackets);
        EXPECT_FALSE(e.EndedByItself());  // nothing completes it: cancelled
    }
}

TEST(Download, SilentReceiverAsksOnceAndCancelEndsTheTransfer) {
    TEngine e;
    // Neither an acknowledgement nor an answer comes back, so the product request runs into its
    // timeout and the user is asked.
    e.Gps.AckPackets = false;
    e.User.KeepTryingAnswer = false;
    e.DownloadWaypoints();
    EXPECT_EQ(e.User.KeepTryingQuestions, 1);
    // Declined, the request does not go again.
    EXPECT_EQ(e.Gps.SentIds(), (std::vector<std::uint8_t>{254}));
    EXPECT_TRUE(e.EndedByItself());  // ended from code, as the design does
    // Ticks after the end would bring out a resend that is still pending; the count has to stay at
    // the one product request.
    for (int i = 0; i < 10; ++i) e.Garmin.TimerTick(1000);
    EXPECT_EQ(e.Gps.SentIds().size(), 1u);
}

TEST(Download, RouteOfFortyPointsAndTwoHeadersInARow) {
    TEngine e;
    const TGarminProtocols routeSet{P::A200, P::D103, P::D201};
    // 44 records: three headers, 40 points and the last point. The literal is split after \x05
    // because the E of EMPTY is a hex digit and would otherwise become part of the escape.
    TPackets routes{Records(44),
                    {Pid::RteHdr,
                     "\x05"
                     "EMPTY ROUTE         "}};
    // A second header with no point in between: the route before it is empty and is not handed
    // out. The first byte is the route number, \x41 being 65.
    routes.push_back({Pid::RteHdr,
                      "\x41"
                      "LONG WAY            "});
    for (int i = 0; i < 40; ++i) routes.push_back(Waypoint("RP" + std::to_string(i), routeSet, Pid::RteWptData));
    // Six bytes, the number 7 and five letters, where a full header has 21: one for the number and
    // 20 for the name.
    routes.push_back({Pid::RteHdr, std::string("\x07"
                                               "SHORT",
                                               6)});
    routes.push_back(Waypoint("LAST", routeSet, Pid::RteWptData));
    routes.push_back(RoutesComplete);
    e.Gps.Reply = AnswerWith({TableProduct}, {{DeviceCommand::TransferRte, routes}});
    e.DownloadRoutes();

    ASSERT_EQ(e.Routes.size(), 2u);
    EXPECT_EQ(e.Routes[0].Name, "LONG WAY");
    EXPECT_EQ(e.Routes[0].Number, 65);
    EXPECT_EQ(e.Routes[0].Points.size(), 40u);
    EXPECT_EQ(e.Routes[0].Points[39].Name, "RP39");
    // A header cut short: the part that is there.
    EXPECT_EQ(e.Routes[1].Name, "SHORT");
    EXPECT_EQ(e.Routes[1].Number, 7);
    EXPECT_EQ(e.Routes[1].Points.size(), 1u);
    // The header of the dropped empty route counts as a record too, so the bar still reaches 44.
    EXPECT_EQ(e.User.LastProgress().Progress.back(), 44);
}

TEST(Download, RouteHandlerThatFailsDoesNotGetTheRouteAgain) {
    TEngine e;
    const TGarminProtocols routeSet{P::A200, P::D103, P::D201};
    // 21 equal letters make a full header: the first is read as the route number, the other 20 as
    // the name.
    const TPackets routes{{Pid::RteHdr, std::string(21, 'A')},
                          Waypoint("A1", routeSet, Pid::RteWptData),
                          {Pid::RteHdr, std::string(21, 'B')},
                          Waypoint("B1", routeSet, Pid::RteWptData),
                          RoutesComplete};
    e.Gps.Reply = AnswerWith({TableProduct}, {{DeviceCommand::TransferRte, routes}});
    e.Garmin.OnRoute = [&](const TGarminRoute& r) {
        e.Routes.push_back(r);
        // The route is stored before the throw, so a size of 1 means the first call, and a second
        // delivery of route A would show up in the list.
        if (e.Routes.size() == 1) throw std::runtime_error("disk full");
    };
    e.DownloadRoutes();
    EXPECT_EQ(e.User.Errors, std::vector<std::string>{"disk full"});
    // One entry for A and one for B. The exception reaches the user as an error message and the
    // download goes on; B holds its own point and nothing left over from A.
    ASSERT_EQ(e.Routes.size(), 2u);
    EXPECT_EQ(e.Routes[1].Points.size(), 1u);
    EXPECT_EQ(e.Routes[1].Points[0].Name, "B1");
}

TEST(Download, TrackOfTwoHundredPoints) {
    TEngine e;
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. That first byte, 0, makes the track hidden, and the second, 9, gives the color
    // 0x0000FF checked below.
    TPackets track{Records(201), {Pid::TrkHdr, std::string("\x00\x09LOG\x00", 6)}};
    for (int i = 0; i < 200; ++i) track.push_back(D300Point(i));
    track.push_back(TracksComplete);
    e.Gps.Reply = AnswerWith({TableProduct}, {{DeviceCommand::TransferTrk, track}});
    e.DownloadTracks();

    ASSERT_EQ(e.Tracks.size(), 1u);
    EXPECT_EQ(e.Tracks[0].Points.size(), 200u);
    EXPECT_TRUE(e.Tracks[0].Hidden);
    EXPECT_EQ(e.Tracks[0].Color, 0x0000FF);
    EXPECT_TRUE(e.Tracks[0].Points[0].NewSegment);
    // Point 199 lies at 50 + 199 * 0.0001 = 50.0199; the tolerance allows for the rounding of the
    // packed position.
    EXPECT_NEAR(e.Tracks[0].Points[199].Latitude, 50.0199, 1e-6);
}

// A program left running while the user changes the zone converts its next transfer in the new one.
TEST(Download, TrackTimesTakeTheZoneInForceWhenTheTransferStarts) {
    // The loop below changes the time zone of the whole process, so this guard has to live until
    // the loop is done, or later tests would run in the wrong zone.
    const TScopedTimeZone restore{UtcZone};
    std::string data;
    AppendPosition(data, 50.0, 7.0);
    AppendU32(data, 86400);  // 1990-01-01 00:00 by the receiver's clock
    AppendU8(data, 1);
    const TPackets track{
        Records(2), {Pid::TrkHdr, std::string("\x00\x09LOG\x00", 6)}, {Pid::TrkData, data}, TracksComplete};
    // 32874 is 1990-01-01 in days from 1899-12-30. Midnight on a clock in Berlin is 23:00 UTC of
    // the day before in winter, hence one hour, 1/24 of a day, less. Both passes share a process,
    // so a zone remembered from the first would spoil the second.
    for (const auto& [zone, time] : {std::pair{UtcZone, 32874.0}, std::pair{BerlinZone, 32874.0 - 1.0 / 24}}) {
        SCOPED_TRACE(zone);
        PutTimeZoneVariable(zone);
        TEngine e;
        e.Gps.Reply = AnswerWith({TableProduct}, {{DeviceCommand::TransferTrk, track}});
        e.DownloadTracks();
        ASSERT_EQ(e.Tracks.size(), 1u);
        EXPECT_NEAR(e.Tracks[0].Points[0].Time, time, 1e-9);
    }
}

TEST(Download, TrackNameFromTheD310Header) {
    TGarminPacket d301Point = D300Point(0);
    // Offset 12 lies behind the position (8 bytes) and the time (4 bytes), so the two added values
    // of 4 bytes come before the segment flag, which moves to the end.
    d301Point.Data.insert(12, std::string(8, '\0'));  // altitude and depth
    const TGarminPacket named{Pid::TrkHdr, std::string("\x01\x05PREVIOUS\x00", 11)};
    struct TCase {
        const char* Legend;
        TPackets Identity;
        TGarminPacket Point;
        std::string Header;
        std::string Name;
    };
    // The two leading bytes are the fixed part and the name follows them. The last case sends a
    // name as well, but product 73 uses no D310, so those bytes must not be read as a name.
    const TCase cases[] = {
        {"zero-terminated, blanks trimmed",
         {UnknownProduct, NewerArray},
         d301Point,
         std::string("\x01\x05 RUN 1 \x00x", 10),
         "RUN 1"},
        {"no zero byte: up to the packet's end", {UnknownProduct, NewerArray}, d301Point, "\x01\x05HIKE", "HIKE"},
        {"fixed part only", {UnknownProduct, NewerArray}, d301Point, std::string("\x01\x05", 2), ""},
        {"receiver without D310", {TableProduct}, D300Point(0), std::string("\x01\x05LOG\x00", 6), ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TEngine e;
        // The first track carries the name PREVIOUS, so a name that is not reset at the next
        // header would show in the cases that expect an empty one. Both headers get a point of
        // their own, and the four records match the count.
        e.Gps.Reply =
            AnswerWith(c.Identity, {{DeviceCommand::TransferTrk,
                                     {Records(4), named, c.Point, {Pid::TrkHdr, c.Header}, c.Point, TracksComplete}}});
        e.DownloadTracks();
        ASSERT_EQ(e.Tracks.size(), 2u);
        EXPECT_EQ(e.Tracks[1].Name, c.Name);
        EXPECT_EQ(e.Tracks[1].Points.size(), 1u);
    }
}

TEST(Download, CancelSendsTheAbortOnceAndLaterPacketsAreStillHandled) {
    TEngine e;
    e.Gps.Reply =
        AnswerWith({TableProduct}, {{DeviceCommand::TransferWpt, {Records(3), Waypoint("ONE", TableWaypoints)}}});
    e.User.StepsBeforeCancel = 5;  // identity, command, records and the first waypoint, then cancel
    EXPECT_EQ(e.DownloadWaypoints(), TTransferOutcome::Cancelled);
    ASSERT_FALSE(e.EndedByItself());
    EXPECT_FALSE(e.Garmin.Running());
    EXPECT_EQ(Describe("PC", e.Gps.Sent().back()), "PC 10/0");
    const std::size_t sentBefore = e.Gps.Sent().size();

    // The receiver does not know of the cancel yet and finishes what it was sending. These packets
    // must be acknowledged, or it would keep repeating them, and their waypoints are still handed
    // out: one before the cancel and two after it make three.
    e.Gps.Send({Waypoint("TWO", TableWaypoints), Waypoint("THREE", TableWaypoints), Complete});
    e.Gps.DeliverAll();
    for (int i = 0; i < 10; ++i) e.Garmin.TimerTick(1000);
    EXPECT_EQ(e.Gps.Sent().size(), sentBefore);  // no command, no resend
    EXPECT_EQ(e.Gps.Log.back(), "PC 6/12");
    EXPECT_EQ(e.Waypoints.size(), 3u);
}

TEST(Download, CancelFromTheHostEndsTheWaitWithItsReasonAndStopsResending) {
    TEngine e;
    e.Gps.Reply =
        AnswerWith({TableProduct}, {{DeviceCommand::TransferWpt, {Records(3), Waypoint("ONE", TableWaypoints)}}});
    // This handler replaces the collecting one and cancels from inside the delivery of a record,
    // while the engine is still working on that packet.
    e.Garmin.OnWaypoint = [&](const TGarminWaypoint&) { e.Garmin.Cancel("disk full"); };
    EXPECT_EQ(e.DownloadWaypoints(), TTransferOutcome::Cancelled);
    EXPECT_EQ(e.Garmin.CancelReason(), "disk full");
    // Taken after the download has returned, so anything the ten ticks add would be a resend of
    // the cancelled transfer.
    const std::size_t sentBefore = e.Gps.FromPc.size();
    for (int i = 0; i < 10; ++i) e.Garmin.TimerTick(1000);
    EXPECT_EQ(e.Gps.FromPc.size(), sentBefore);

    e.User.StepsBeforeCancel = 0;  // the next transfer starts afresh
    e.DownloadRoutes();
    // The reason belongs to one transfer; "disk full" must not be reported for the one that
    // follows.
    EXPECT_TRUE(e.Garmin.CancelReason().empty());
}

TEST(Download, CancelWhileTheTransferStartsEndsItBeforeTheWait) {
    TEngine e;
    // The first thing a transfer writes is its product request, so this cancel arrives while the
    // start is still under way. The wait has not begun, and with StepsWaited at 0 it must not
    // begin at all.
    e.Line.OnWrite = [&](const std::string&) { e.Garmin.Cancel("port lost"); };
    EXPECT_EQ(e.DownloadTracks(), TTransferOutcome::Cancelled);
    EXPECT_EQ(e.StepsWaited, 0);
    EXPECT_FALSE(e.Garmin.Running());
    EXPECT_EQ(e.Garmin.CancelReason(), "port lost");
}

TEST(Download, PendingRouteIsHandedOutByTransferCompleteOutsideATransfer) {
    TEngine e;
    e.Gps.Reply = AnswerWith({TableProduct});
    // Long enough for the receiver to be identified, so that the engine knows how to decode the
    // route records sent after the cancel.
    e.User.StepsBeforeCancel = 3;
    e.DownloadRoutes();  // identified, then cancelled
    e.Gps.Send({{Pid::RteHdr, std::string(21, 'R')}, Waypoint("P1", TableWaypoints, Pid::RteWptData)});
    e.Gps.Send(Waypoint("STRAY", TableWaypoints));
    e.Gps.DeliverAll();
    // A route is known to be whole when another header or the transfer complete arrives. Until
    // then it stays pending, and the stray waypoint neither ends it nor joins its points.
    EXPECT_TRUE(e.Routes.empty());
    EXPECT_EQ(e.Waypoints.size(), 1u);  // no transfer running: still handed out
    e.Gps.Send(RoutesComplete);
    e.Gps.DeliverAll();
    ASSERT_EQ(e.Routes.size(), 1u);
    EXPECT_EQ(e.Routes[0].Points.size(), 1u);
}

// A record that cannot be decoded is skipped with its kind, its place in the transfer and the
// reason; the ones after it still arrive.
TEST(Download, BadRecordsAreSkippedAndTheRestGoesOn) {
    TEngine e;
    std::vector<TSkippedRecord> skipped;
    e.Garmin.OnSkipped = [&](const TSkippedRecord& record) { skipped.push_back(record); };
    const TGarminProtocols routeSet{P::A200, P::D103, P::D201};
    // The engine knows a record as bad by its length: "short", "cut" and "x" are all too small for
    // their formats. The good records around them show that decoding picks up again.
    e.Gps.Reply =
        AnswerWith({TableProduct},
                   {{DeviceCommand::TransferWpt,
                     {Records(2), {Pid::WptData, "short"}, Waypoint("GOOD", TableWaypoints), Complete}},
                    {DeviceCommand::TransferRte,
                     {Records(4),
                      {Pid::RteHdr, std::string(21, 'R')},
                      Waypoint("R1", routeSet, Pid::RteWptData),
                      {Pid::RteWptData, "cut"},
                      Waypoint("R3", routeSet, Pid::RteWptData),
                      RoutesComplete}},
                    {DeviceCommand::TransferTrk, {Records(2), D300Point(0), {Pid::TrkData, "x"}, TracksComplete}}});
    // A skipped record did arrive, so it does not count as missing and the outcome stays
    // Completed.
    EXPECT_EQ(e.DownloadWaypoints(), TTransferOutcome::Completed);
    EXPECT_EQ(e.DownloadRoutes(), TTransferOutcome::Completed);
    EXPECT_EQ(e.DownloadTracks(), TTransferOutcome::Completed);
    // The place counts from 1 and includes headers: in the route transfer the header is 1, R1 is 2
    // and the cut point is 3.
    const std::vector<TSkippedRecord> expected = {{TRecordKind::Waypoint, 1, "Short Packet"},
                                                  {TRecordKind::Route, 3, "Short Packet"},
                                                  {TRecordKind::Track, 2, "Short Packet"}};
    EXPECT_EQ(skipped, expected);
    EXPECT_TRUE(e.User.Errors.empty());
    ASSERT_EQ(e.Waypoints.size(), 1u);
    EXPECT_EQ(e.Waypoints[0].Name, "GOOD");
    ASSERT_EQ(e.Routes.size(), 1u);
    ASSERT_EQ(e.Routes[0].Points.size(), 2u);
    EXPECT_EQ(e.Routes[0].Points[1].Name, "R3");
    ASSERT_EQ(e.Tracks.size(), 1u);
    EXPECT_EQ(e.Tracks[0].Points.size(), 1u);  // the bad point was not counted
    // The bad waypoint is acknowledged like the good one; otherwise the receiver would send the
    // same bad packet again.
    EXPECT_EQ(std::count(e.Gps.Log.begin(), e.Gps.Log.end(), "PC 6/35"), 2);

    // Several frames in one block: the failing one does not take the rest with it.
    e.Line.Deliver(BuildFrame({Pid::WptData, "bad"}) + BuildFrame(Waypoint("NEXT", TableWaypoints)));
    // Three were skipped in the transfers above, and the bad frame of this block is the fourth.
    EXPECT_EQ(skipped.size(), 4u);
    ASSERT_EQ(e.Waypoints.size(), 2u);
    EXPECT_EQ(e.Waypoints[1].Name, "NEXT");
}

// Resent or still coming after a cancel: records before the receiver is identified, records of
// another kind, and a transfer complete of another command are acknowledged and ignored. A
// packet the receiver repeats right away is its resend after a lost acknowledgement.
TEST(Download, LeftoversOfEarlierTransfersAreAcknowledgedAndIgnored) {
    TEngine e;
    const TGarminProtocols routeSet{P::A200, P::D103, P::D201};
    const TGarminPacket point = Waypoint("R1", routeSet, Pid::RteWptData);
    // The first three packets come before the product data, when the engine cannot know their
    // formats. Had the 9 been taken, it would appear in Maxima, which is expected to hold 3 alone.
    e.Gps.Reply = AnswerWith({Complete, Waypoint("OLD", TableWaypoints), Records(9), TableProduct},
                             {{DeviceCommand::TransferRte,
                               {Records(3),
                                {Pid::RteHdr, std::string(21, 'R')},
                                point,
                                point,
                                Complete,
                                Waypoint("STRAY", TableWaypoints),
                                {Pid::TrkData, std::string(13, '\0')},
                                Waypoint("R2", routeSet, Pid::RteWptData),
                                RoutesComplete}}});
    EXPECT_EQ(e.DownloadRoutes(), TTransferOutcome::Completed);
    EXPECT_TRUE(e.Waypoints.empty());
    EXPECT_TRUE(e.Tracks.empty());
    ASSERT_EQ(e.Routes.size(), 1u);
    // The second copy of R1 is dropped, and neither the waypoint transfer complete nor the stray
    // records end the route, so R2 still joins it.
    ASSERT_EQ(e.Routes[0].Points.size(), 2u);
    EXPECT_EQ(e.Routes[0].Points[1].Name, "R2");
    EXPECT_EQ(e.User.LastProgress().Maxima, std::vector<int>{3});
    std::size_t fromGps = 0, acks = 0;
    for (const std::string& entry : e.Gps.Log) {
        // The comparisons add 0 or 1. Packets from the receiver other than its own
        // acknowledgements are counted, and the PC owes one acknowledgement for each of them,
        // ignored and repeated ones included.
        fromGps += entry.rfind("GPS", 0) == 0 && entry.rfind("GPS 6/", 0) != 0;
        acks += entry.rfind("PC 6/", 0) == 0;
    }
    EXPECT_EQ(acks, fromGps);
}

// The records packet announces what comes; fewer records before the transfer complete means
// some were lost, also when the receiver sent one twice on purpose and it was taken once.
TEST(Download, FewerRecordsThanAnnouncedAreReported) {
    const TGarminPacket point = D300Point(1);
    struct TCase {
        const char* Legend;
        TPackets Track;
        TTransferOutcome Outcome;
        std::int32_t Missing;
    };
    // Missing is the announced count less the records taken, and not below 0: 3 announced and 2
    // taken give 1, while 1 announced and 2 taken give 0. The repeated point has the same bytes as
    // the one before it, so it counts once.
    const TCase cases[] = {
        {"all there", {Records(2), D300Point(0), point, TracksComplete}, TTransferOutcome::Completed, 0},
        {"one lost", {Records(3), D300Point(0), point, TracksComplete}, TTransferOutcome::Incomplete, 1},
        {"the same twice", {Records(3), D300Point(0), point, point, TracksComplete}, TTransferOutcome::Incomplete, 1},
        {"more than announced", {Records(1), D300Point(0), point, TracksComplete}, TTransferOutcome::Completed, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TEngine e;
        e.Gps.Reply = AnswerWith({TableProduct}, {{DeviceCommand::TransferTrk, c.Track}});
        EXPECT_EQ(e.DownloadTracks(), c.Outcome);
        EXPECT_EQ(e.Garmin.MissingRecords(), c.Missing);
    }
}

// The receiver's ACKs never arrive, but its answers do: they show that the product request and
// the command arrived, so neither goes out again (a resent command would start the transfer
// anew), and no timeout question comes up.
TEST(Download, AnswersAcknowledgeTheirRequests) {
    TEngine e;
    e.Gps.AckPackets = false;
    e.Gps.Reply =
        AnswerWith({TableProduct}, {{DeviceCommand::TransferWpt, {Records(1), Waypoint("ONE", TableWaypoints)}}});
    // The script sends no transfer complete, so the cancel has to end the wait. Twenty steps are
    // well beyond the few packets exchanged, which gives a wrong resend or question the time to
    // appear.
    e.User.StepsBeforeCancel = 20;
    e.DownloadWaypoints();
    EXPECT_EQ(e.User.KeepTryingQuestions, 0);
    // The second CommandData is the abort from the cancel, not a repeat of the transfer command.
    EXPECT_EQ(e.Gps.SentIds(), (std::vector<std::uint8_t>{Pid::ProductRqst, Pid::CommandData, Pid::CommandData}));
    EXPECT_EQ(Describe("PC", e.Gps.Sent().back()), "PC 10/0");  // the cancel's abort
    EXPECT_EQ(e.Waypoints.size(), 1u);
}

// The receiver's capabilities name no protocol for the transfer: it would never answer the
// command, so none is sent and the transfer ends at once.
TEST(Download, TransferTheReceiverHasNoProtocolForEndsAtOnce) {
    struct TCase {
        const char* Legend;
        TPackets Identity;
    };
    const TCase cases[] = {
        {"array without tracks", {UnknownProduct, ProtocolArray({"P000", "L001", "A100", "D108", "A201", "D202"})}},
        {"table receiver without tracks", {ProductData(7, 200, "Old unit")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TEngine e;
        e.Gps.Reply = AnswerWith(c.Identity);
        // The track download must end before this limit is reached. The waypoint download after it
        // has no scripted answer and relies on the limit to end.
        e.User.StepsBeforeCancel = 10;
        EXPECT_EQ(e.DownloadTracks(), TTransferOutcome::NotSupported);
        // The product request stands alone: with no command sent there is nothing to abort either.
        EXPECT_EQ(e.Gps.SentIds(), std::vector<std::uint8_t>{Pid::ProductRqst});
        EXPECT_TRUE(e.EndedByItself());
        EXPECT_EQ(e.DownloadWaypoints(), TTransferOutcome::Cancelled);  // it does have waypoints
    }
}

// One transfer at a time: another one started from an event of the running one is refused, and
// the running one goes on to its end.
TEST(Download, TransferStartedFromAnEventIsRefusedAndTheRunningOneGoesOn) {
    TEngine e;
    // The script has no records packet; without an announced count nothing can be missing, so the
    // outcome is Completed.
    e.Gps.Reply = AnswerWith({TableProduct}, {{DeviceCommand::TransferWpt, {Waypoint("A", TableWaypoints), Complete}}});
    e.Garmin.OnWaypoint = [&](const TGarminWaypoint&) { e.Garmin.StartDownload(TRecordKind::Waypoint); };
    EXPECT_EQ(e.DownloadWaypoints(), TTransferOutcome::Completed);
    EXPECT_EQ(e.User.Errors, std::vector<std::string>{"A transfer is already running"});
    // The refused start is reported as an error and leaves no second transfer with the user.
    EXPECT_EQ(e.User.Transfers.size(), 1u);
    EXPECT_FALSE(e.Garmin.Running());
}

TEST(Download, FreshWaypointFieldsSurviveWhereTheFormatHasNone) {
    TEngine e;
    e.Gps.Reply = AnswerWith({TableProduct}, {{DeviceCommand::TransferWpt, {Waypoint("X", TableWaypoints), Complete}}});
    e.DownloadWaypoints();
    ASSERT_EQ(e.Waypoints.size(), 1u);
    const TGarminWaypoint& w = e.Waypoints[0];
    // An unknown altitude keeps its marker, since 0 would read as a real height.
    EXPECT_EQ(w.Altitude, MissingAltitude);
    EXPECT_EQ(w.Proximity, 0.0f);
    // 45000 is a day in March 2023 in days from 1899-12-30, so the check relies on the clock of
    // the machine that runs the test.
    EXPECT_GT(w.Time, 45000.0);  // now, not 0: D103 carries no time
}

TEST(Download, HostWaitThatFailsStillEndsTheTransfer) {
    TEngine e;
    // The exception comes from the host's wait loop, not from a handler, so it has to reach the
    // caller. The engine must still leave its running state on the way out, or the next start
    // would be refused.
    e.User.Step = [] { throw std::runtime_error("host loop failed"); };
    EXPECT_THROW(e.DownloadWaypoints(), std::runtime_error);
    EXPECT_FALSE(e.Garmin.Running());

    // A second receiver on the same engine, line and user, so anything the failed wait left behind
    // would disturb this transfer. It is declared after e and is therefore destroyed before the
    // objects it refers to.
    TFakeReceiver gps(e.Garmin, e.Line, e.User);  // the next transfer starts clean
    gps.Reply = AnswerWith({TableProduct}, {{DeviceCommand::TransferWpt, {Complete}}});
    e.DownloadWaypoints();
    EXPECT_TRUE(e.EndedByItself());
    // One product request and one command: nothing left from the failed transfer is sent again,
    // and a completed transfer needs no abort.
    EXPECT_EQ(gps.SentIds(), (std::vector<std::uint8_t>{254, 10}));
}

}  // namespace
