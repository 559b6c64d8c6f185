/*
 * Drives waypoint and route uploads against a scripted receiver and compares the packets that
 * reach it with hand-built sequences. The identity given to TUpload decides which transfer and
 * record formats the engine picks. An upload call then steps the line until the transfer ends or
 * the scripted user gives up after StepsBeforeCancel steps, and Queued() yields what was sent of
 * the transfer itself. Refused or unanswered uploads do not end by themselves, so those tests
 * lower the step limit and expect an empty queue.
 */
#include <gtest/gtest.h>

#include "base/QuillonError.h"
#include "garmin/FakeReceiver.h"
#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"

namespace {

using P = TGarminProtocol;
using TPackets = std::vector<TGarminPacket>;

// Product 73 of the built-in table: A200 with D201 headers and D103 points.
const TPackets TableReceiver{ProductData(73, 300, "eTrex Vista")};
const TGarminProtocols TableWaypoints{P::A100, P::D103};
const TGarminProtocols TableRoutes{P::A200, P::D103, P::D201};
// Outside the table: A201 with D202 headers and D108 points, from its protocol array.
const TPackets ArrayReceiver{ProductData(8, 100, "Newer unit"),
                             ProtocolArray({"A100", "D108", "A201", "D202", "D108", "D210"})};
// The tags from A201 to the end of the array above; the A100 and D108 before them are the waypoint
// set.
const TGarminProtocols ArrayRoutes{P::A201, P::D202, P::D108, P::D210};

// 21 bytes in all. Every link expected here has this same content, whichever two points it joins.
const std::string Link = std::string(8, '\0') + std::string(12, '\xFF') + std::string(1, '\0');
// Waypoint and route uploads are both expected to close with this same packet, number 7 included.
const TGarminPacket Complete{Pid::XferCmplt, U16(7)};

// The index goes into both name and latitude, so points sent twice or in the wrong order do not
// match the expected records.
TGarminWaypoint Point(int i) {
    TGarminWaypoint w;
    w.Name = "RP000" + std::to_string(i);
    w.Latitude = 48.0 + i;
    w.Longitude = 11.0;
    w.Altitude = MissingAltitude;
    w.Display = 1;
    return w;
}

TGarminRoute Route(int points) {
    TGarminRoute route;
    route.Name = "OWN NAME";  // never sent: the name argument is
    // Differs from the numbers the tests let the user answer, so a header built from the route's
    // own number would show.
    route.Number = 9;
    for (int i = 0; i < points; ++i) route.Points.push_back(Point(i));
    return route;
}

// The script answers only the product request; every other packet from the PC gets a bare ACK,
// which is all an upload needs to advance.
struct TUpload : TEngineRig {
    explicit TUpload(const TPackets& identity) { Gps.Reply = AnswerWith(identity); }
    // What went out after the product request, acknowledgements and a cancel's abort left out.
    TPackets Queued() const {
        TPackets sent = Gps.Sent();
        EXPECT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().PacketId, Pid::ProductRqst);
        // Without this, a cancelled transfer that sent nothing would still look as if it had
        // queued one packet.
        if (Aborted()) sent.pop_back();
        return TPackets(sent.begin() + 1, sent.end());
    }
    // Looks only at the last packet that is not an ACK, so call it after the transfer is over.
    bool Aborted() const { return IsCommand(Gps.Sent().back(), DeviceCommand::AbortTransfer); }
};

TEST(Upload, TwoWaypoints) {
    TUpload u(TableReceiver);
    const std::vector<TGarminWaypoint> waypoints{Point(0), Point(1)};
    u.UploadWaypoints(waypoints);
    const TPackets expected{{Pid::Records, U16(2)},
                            {Pid::WptData, EncodeWaypoint(waypoints[0], TableWaypoints)},
                            {Pid::WptData, EncodeWaypoint(waypoints[1], TableWaypoints)},
                            Complete};
    EXPECT_EQ(u.Queued(), expected);
    const TProgressLog& dialog = u.User.LastProgress();
    // The range is the announced count plus one for the closing packet: 2 + 1 = 3. The count
    // packet itself does not move the position beyond 0.
    EXPECT_EQ(dialog.Maxima, std::vector<int>{3});
    EXPECT_EQ(dialog.Progress, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(u.EndedByItself());  // the last acknowledgement ended it
    EXPECT_FALSE(u.Garmin.Running());
}

// One byte of route number, then the name in capitals, padded with blanks to 20 characters. The
// test answers 300, and the byte keeps the low eight bits: 300 - 256 = 44.
const std::string D201Header = std::string(1, 44) + "RIED-TOUR           ";
// The length 10 keeps the closing zero; built from the literal alone, the string would end before
// it. This header has no number, so the user is not asked for one.
const std::string D202Header = std::string("RIED-TOUR\0", 10);

// The expected record comes from EncodeWaypoint itself, so these tests check the order of packets
// and the format chosen, not the layout inside a waypoint record.
TGarminPacket Rp(int i, const TGarminProtocols& routes) { return {Pid::RteWptData, EncodeWaypoint(Point(i), routes)}; }

// The announced count depends on the protocol. A200 counts the header and the points: 1 + 3 = 4.
// A201 also counts the links between points: 1 + 3 + 2 = 6, which is twice the points, so an A201
// route without points announces 0 although its header still goes out. In each case the progress
// maximum is the announced count plus one.
TEST(Upload, RouteSequencesByteForByte) {
    struct TCase {
        const char* Legend;
        TPackets Identity;
        int Points;
        TPackets Expected;  // after the product request
        int Max;
        int Questions;
    };
    const TGarminPacket link{Pid::RteLinkData, Link};
    const TCase cases[] = {
        {"A200 with D201, three points",
         TableReceiver,
         3,
         {{Pid::Records, U16(4)},
          {Pid::RteHdr, D201Header},
          Rp(0, TableRoutes),
          Rp(1, TableRoutes),
          Rp(2, TableRoutes),
          Complete},
         5,
         1},
        {"A201 with D202, three points",
         ArrayReceiver,
         3,
         {{Pid::Records, U16(6)},
          {Pid::RteHdr, D202Header},
          Rp(0, ArrayRoutes),
          link,
          Rp(1, ArrayRoutes),
          link,
          Rp(2, ArrayRoutes),
          Complete},
         7,
         0},
        {"A201, one point: no link",
         ArrayReceiver,
         1,
         {{Pid::Records, U16(2)}, {Pid::RteHdr, D202Header}, Rp(0, ArrayRoutes), Complete},
         3,
         0},
        {"A200, no points", TableReceiver, 0, {{Pid::Records, U16(1)}, {Pid::RteHdr, D201Header}, Complete}, 2, 1},
        {"A201, no points", ArrayReceiver, 0, {{Pid::Records, U16(0)}, {Pid::RteHdr, D202Header}, Complete}, 1, 0},
        // Neither transfer protocol nor header layout known: the header alone, name only.
        {"unknown route protocols",
         {ProductData(8, 100, "X"), ProtocolArray({"A100", "D108", "A202", "D108"})},
         2,
         {{Pid::Records, U16(1)}, {Pid::RteHdr, D202Header}, Complete},
         2,
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TUpload u(c.Identity);
        u.User.RouteAnswer = 300;
        u.UploadRoute("Ried-Tour", Route(c.Points));
        EXPECT_EQ(u.Queued(), c.Expected);
        EXPECT_EQ(u.User.RouteQuestions, c.Questions);
        EXPECT_EQ(u.User.LastProgress().Maxima, std::vector<int>{c.Max});
        EXPECT_EQ(u.User.LastProgress().Progress.back(), c.Max);
        EXPECT_TRUE(u.EndedByItself());
    }
}

TEST(Upload, RouteHeaderNameAndNumber) {
    struct TCase {
        const char* Legend;
        std::string Name;
        std::int32_t Answer;
        std::string Header;
    };
    // The number byte wraps: 300 gives 0x2C and -5 gives 0xFB (256 - 5 = 251). Number and name are
    // separate literals because a hex escape takes in all hex digits that follow, and the A to F
    // of the name would join it. In the last case the 0xFC byte stays as it is, and 7 characters
    // plus 13 blanks make 20.
    const TCase cases[] = {
        {"25 characters cut to 20", "abcdefghijklmnopqrstuvwxy", 1,
         "\x01"
         "ABCDEFGHIJKLMNOPQRST"},
        {"short name padded", "route", 300,
         "\x2C"
         "ROUTE               "},
        {"negative number", "x", -5,
         "\xFB"
         "X                   "},
        {"only a to z change", "gr\xFCne 1", 0, std::string(1, '\0') + "GR\xFCNE 1" + std::string(13, ' ')},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TUpload u(TableReceiver);
        u.User.RouteAnswer = c.Answer;
        u.UploadRoute(c.Name, Route(1));
        const TPackets queued = u.Queued();
        // The header is the second packet, after the count; the assertion stops the test before
        // the index below could run past the end.
        ASSERT_GE(queued.size(), 2u);
        EXPECT_EQ(queued[1], (TGarminPacket{Pid::RteHdr, c.Header}));
    }
}

TEST(Upload, NothingToSendLeavesTheDialogToTheUser) {
    struct TCase {
        const char* Legend;
        std::function<void(TUpload&)> Run;
    };
    const TCase cases[] = {
        {"route number cancelled",
         [](TUpload& u) {
             // An empty answer is the user's Cancel in the route number question.
             u.User.RouteAnswer.reset();
             u.UploadRoute("R", Route(2));
         }},
        {"no waypoints", [](TUpload& u) { u.UploadWaypoints({}); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TUpload u(TableReceiver);
        u.User.StepsBeforeCancel = 40;
        c.Run(u);
        EXPECT_TRUE(u.Queued().empty());
        EXPECT_FALSE(u.EndedByItself());  // only the cancel ended it
        EXPECT_TRUE(u.Aborted());
        // The transfer did open its progress log, but no range was set because no packets were
        // queued.
        EXPECT_TRUE(u.User.LastProgress().Maxima.empty());
    }
}

TEST(Upload, RouteSendsExactlyThePointsItHolds) {
    TUpload u(TableReceiver);
    const TGarminRoute route = Route(2);
    u.UploadRoute("R", route);
    // Header plus two points make 3; with the count and the closing packet, five packets go out.
    EXPECT_EQ(u.Queued().front(), (TGarminPacket{Pid::Records, U16(3)}));
    EXPECT_EQ(u.Queued().size(), 5u);
}

TEST(Upload, RouteAboveTheMostPointsIsRefusedBeforeAnythingIsQueued) {
    struct TCase {
        const char* Legend;
        TPackets Identity;
        int Points;
        int Announced;  // records count of the first packet; 0: refused
    };
    // The count is a 16-bit number. With A201, 32767 points announce 2 * 32767 = 65534, while
    // 32768 would need 65536, which does not fit. A200 would announce only 32769 there, but the
    // same limit applies to both.
    const TCase cases[] = {
        {"A200 at the limit", TableReceiver, 32767, 32768},
        {"A201 at the limit", ArrayReceiver, 32767, 65534},
        {"A200 above", TableReceiver, 32768, 0},
        {"A201 above", ArrayReceiver, 32768, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Legend);
        TUpload u(c.Identity);
        u.User.StepsBeforeCancel = 40;  // enough for the first packets, not for the whole route
        u.UploadRoute("R", Route(c.Points));
        const TPackets queued = u.Queued();
        if (c.Announced) {
            ASSERT_FALSE(queued.empty());
            EXPECT_EQ(queued.front(), (TGarminPacket{Pid::Records, U16(static_cast<std::uint16_t>(c.Announced))}));
            continue;
        }
        EXPECT_TRUE(queued.empty());
        // The refusal comes before the route number question, so the user is not asked about a
        // route that cannot be sent.
        EXPECT_EQ(u.User.RouteQuestions, 0);
        EXPECT_EQ(u.User.Errors, std::vector<std::string>{"Route has 32768 points; a route holds at most 32767"});
        EXPECT_TRUE(u.User.LastProgress().Maxima.empty());
    }
}

TEST(Upload, MoreWaypointsThanARecordsCountHoldsAreRefused) {
    TUpload u(TableReceiver);
    u.User.StepsBeforeCancel = 40;
    // One more than the largest 16-bit count, 65535. Default waypoints will do, since none is
    // sent.
    u.UploadWaypoints(std::vector<TGarminWaypoint>(MaxUploadWaypoints + 1));
    EXPECT_TRUE(u.Queued().empty());
    EXPECT_EQ(u.User.Errors, std::vector<std::string>{"Upload has 65536 waypoints; one upload holds at most 65535"});
}

// The points are encoded before the route's first packet: a receiver left waiting for records
// would take the next transfer for them.
TEST(Upload, RecordFormatErrorStopsTheRouteBeforeItsFirstPacket) {
    // The route set names no waypoint format; a second array must not start the upload again.
    const TGarminPacket noRouteFormat = ProtocolArray({"A100", "D108", "A201", "D202", "D210"});
    TUpload u({ProductData(8, 100, "X"), noRouteFormat, noRouteFormat});
    u.User.StepsBeforeCancel = 40;
    u.UploadRoute("R", Route(3));
    EXPECT_EQ(u.Queued(), TPackets());
    EXPECT_EQ(u.User.Errors, std::vector<std::string>{"Unsupported waypoint format"});
    // The error is reported but does not end the transfer; it stays open until the cancel after 40
    // steps.
    EXPECT_FALSE(u.EndedByItself());
    EXPECT_TRUE(u.User.LastProgress().Maxima.empty());
}

// Names are asked once the receiver is identified, as its record format decides them; a name that
// cannot be given sends nothing of the transfer.
TEST(Upload, RecordsGoUnderTheNamesGivenOnceTheReceiverIsKnown) {
    const std::vector<TGarminWaypoint> waypoints{Point(0), Point(1)};
    TUpload u(TableReceiver);
    u.Run([&] {
        u.Garmin.StartWaypointUpload(waypoints, [&u](const std::string& name) {
            // Runs inside the naming call, and so proves that the receiver's formats are already
            // known when a name is asked for.
            EXPECT_EQ(u.Garmin.Capabilities().WaypointProtocols, TableWaypoints);
            // Drops the first three characters: "RP0000" becomes "N000" and "RP0001" becomes
            // "N001".
            return "N" + name.substr(3);
        });
    });
    TGarminWaypoint first = waypoints[0], second = waypoints[1];
    first.Name = "N000";
    second.Name = "N001";
    const TPackets expected{{Pid::Records, U16(2)},
                            {Pid::WptData, EncodeWaypoint(first, TableWaypoints)},
                            {Pid::WptData, EncodeWaypoint(second, TableWaypoints)},
                            Complete};
    EXPECT_EQ(u.Queued(), expected);

    TUpload refused(TableReceiver);
    refused.User.StepsBeforeCancel = 40;
    const TGarminRoute route = Route(2);
    refused.Run([&] {
        // The first point gets its name and only the second throws, so an empty queue shows that
        // names are settled before the first packet. The engine has to turn the exception into a
        // reported error; if it escaped, RunTransfer would cancel and rethrow it.
        refused.Garmin.StartRouteUpload("R", route, [](const std::string& name) -> std::string {
            if (name == "RP0001") throw TQuillonError("No name for RP0001");
            return name;
        });
    });
    EXPECT_EQ(refused.Queued(), TPackets());
    EXPECT_EQ(refused.User.Errors, std::vector<std::string>{"No name for RP0001"});
}

TEST(Upload, RouteQuestionWithPacketsArrivingMeanwhileUploadsOnce) {
    TUpload u({ProductData(73, 300, "eTrex Vista"), ProtocolArray({"A100", "D103", "A200", "D201", "D103"})});
    // This delivers packets from within the engine's own call to the user, so the engine is
    // re-entered before it has its answer.
    u.User.WhileAsking = [&u] { u.Gps.DeliverAll(); };  // the 253 arrives while the question is open
    u.UploadRoute("R", Route(1));
    EXPECT_EQ(u.User.RouteQuestions, 1);
    EXPECT_EQ(u.Queued().size(), 4u);  // 27, 29, 30, 12 once
    EXPECT_TRUE(u.EndedByItself());
}

// The route-number question is a request: the line goes on while it is open, the answer
// sends the route when it comes, and an answer that comes after the transfer ended sends nothing.
TEST(Upload, RouteNumberAnsweredLaterSendsTheRouteOnlyWhileItsTransferRuns) {
    TUpload u(TableReceiver);
    u.User.AnswerLater = true;
    u.User.RouteAnswer = 5;
    const TGarminRoute route = Route(2);  // read until the transfer ends
    // Started without Run, which would keep ticking until the transfer ended or was cancelled;
    // here the test must stop while the question is open.
    u.Garmin.StartRouteUpload("R", route);
    u.Gps.DeliverAll();
    ASSERT_EQ(u.User.Pending.size(), 1u);
    EXPECT_TRUE(u.Queued().empty());
    u.User.AnswerPending();
    // Each ACK lets the upload go on, so draining the line carries the transfer to its end without
    // a timer tick.
    u.Gps.DeliverAll();
    ASSERT_GE(u.Queued().size(), 2u);
    EXPECT_EQ(u.Queued()[1].Data[0], 5);  // the header carries the number given
    EXPECT_FALSE(u.Garmin.Running());

    TUpload late(TableReceiver);
    late.User.AnswerLater = true;
    late.Garmin.StartRouteUpload("R", route);
    late.Gps.DeliverAll();
    late.Garmin.Cancel("cancelled");
    // Taken after the cancel, so what the cancel itself sent is already counted and only packets
    // caused by the late answer could change the size.
    const std::size_t sent = late.Gps.FromPc.size();
    late.User.AnswerPending();
    EXPECT_EQ(late.Gps.FromPc.size(), sent);
}

}  // namespace
