// Uploads as the receiver takes them: decoded in its own formats and kept for comparison.
#include <gtest/gtest.h>

#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"
#include "sim/DataSet.h"
#include "sim/ProtocolArrayText.h"
#include "sim/SimHost.h"

namespace {

// Starts from a blank waypoint so that the fields a test does not care about still have values the
// encoders can write.
TGarminWaypoint Waypoint(const std::string& name, double lat, double lon) {
    TGarminWaypoint w = BlankWaypoint();
    w.Name = name;
    w.Latitude = lat;
    w.Longitude = lon;
    return w;
}

// One kind of receiver, and what is left of a route header after a round trip through its format.
struct TUploadCase {
    const char* Name;
    const char* Protocols;  // empty: product 73 from the table
    std::int32_t RouteNumber;
    const char* RouteName;  // as the receiver reads it back
};

class SimUpload : public ::testing::TestWithParam<TUploadCase> {
protected:
    static TSimConfig Config(const TUploadCase& c) {
        TSimConfig config;
        // An empty protocol list leaves the configuration at its default, so the receiver's
        // formats come from the product table.
        if (*c.Protocols) config.ProtocolArray = EncodeProtocolArray(c.Protocols);
        return config;
    }
    void SendAll(const std::vector<TGarminPacket>& packets) {
        for (const TGarminPacket& p : packets) Host.Send(p);
    }

    // The data set is empty because these tests only upload. Caps refers into Sim and so must be
    // declared after it.
    TSimReceiver Sim{Config(GetParam()), {}};
    TSimHost Host{Sim};
    const TGarminCapabilities& Caps = Sim.Capabilities();
};

TEST_P(SimUpload, WaypointsAreDecodedAndKept) {
    const TGarminWaypoint a = Waypoint("ALM", 47.5, 11.25), b = Waypoint("TAL", -33.9, -70.6);
    // The records are encoded with the receiver's own protocols, so the same test holds for
    // whichever waypoint format the parameter selects.
    SendAll({{Pid::Records, U16Data(2)},
             {Pid::WptData, EncodeWaypoint(a, Caps.WaypointProtocols)},
             {Pid::WptData, EncodeWaypoint(b, Caps.WaypointProtocols)},
             {Pid::XferCmplt, U16Data(7)}});
    // The ids are written as numbers here, which also checks the values behind the Pid names. Each
    // packet is acknowledged under its own id, in the order sent.
    EXPECT_EQ(Host.TakeNew(), (std::vector<TGarminPacket>{AckOf(27), AckOf(35), AckOf(35), AckOf(12)}));
    const TUploadRecord& got = Sim.Uploads();
    ASSERT_EQ(got.Waypoints.size(), 2u);
    EXPECT_EQ(got.Waypoints[1].Name, "TAL");
    // Coordinates are rounded to the record format's resolution, hence the tolerance. The southern
    // and western values also check that the sign survives.
    EXPECT_NEAR(got.Waypoints[1].Latitude, -33.9, 1e-6);
    EXPECT_NEAR(got.Waypoints[1].Longitude, -70.6, 1e-6);
    EXPECT_EQ(got.RecordCounts, std::vector<std::uint16_t>{2});
    // The 7 is the command number carried by the transfer complete packet, kept as it was sent.
    EXPECT_EQ(got.Completions, std::vector<std::uint16_t>{7});
    EXPECT_EQ(Ids(got.Packets), (std::vector<std::uint8_t>{27, 35, 35, 12}));
    EXPECT_TRUE(got.Errors.empty());
}

TEST_P(SimUpload, RouteHeaderPointsAndLinksMakeOneRoute) {
    const TGarminProtocols& set = Caps.RouteProtocols;
    // The count of 4 takes in the header, both points and the link, but not the Records and
    // transfer complete packets around them. The header has to come first, as it opens the route
    // that the points join.
    SendAll({{Pid::Records, U16Data(4)},
             {Pid::RteHdr, EncodeRouteHeader(7, "TOUR", set)},
             {Pid::RteWptData, EncodeWaypoint(Waypoint("RP0000", 47.1, 11.1), set)},
             {Pid::RteLinkData, RouteLinkRecord()},
             {Pid::RteWptData, EncodeWaypoint(Waypoint("RP0001", 47.2, 11.2), set)},
             {Pid::XferCmplt, U16Data(7)}});
    const TUploadRecord& got = Sim.Uploads();
    ASSERT_EQ(got.Routes.size(), 1u);
    EXPECT_EQ(got.Routes[0].Name, GetParam().RouteName);
    // The header is encoded with number 7 in both cases, but the second receiver's format does not
    // carry it, so 0 is expected there.
    EXPECT_EQ(got.Routes[0].Number, GetParam().RouteNumber);
    ASSERT_EQ(got.Routes[0].Points.size(), 2u);
    EXPECT_EQ(got.Routes[0].Points[1].Name, "RP0001");
    EXPECT_NEAR(got.Routes[0].Points[1].Latitude, 47.2, 1e-6);
    // There is one entry for each route, holding its number of links; the link between the points
    // does not split the route.
    EXPECT_EQ(got.RouteLinks, std::vector<int>{1});
}

// The last argument names each case in the test output. GoogleTest accepts only letters, digits
// and underscores there, which the case names must respect.
INSTANTIATE_TEST_SUITE_P(Receivers, SimUpload,
                         ::testing::Values(TUploadCase{"Product73", "", 7, "TOUR"},
                                           TUploadCase{"ProtocolArray", "A100,D108,A201,D202,D108,D210", 0, "TOUR"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SimUploadBadRecords, ShortRecordsAreNotedAndTheLinkGoesOn) {
    TSimReceiver sim(TSimConfig{}, {});
    TSimHost host(sim);
    // Each payload is too short or empty: Records, for one, has a single byte where a 16-bit count
    // belongs. The order matters, since the errors below are expected in the order sent.
    const std::vector<TGarminPacket> bad{{Pid::Records, "\x01"}, {Pid::WptData, std::string(10, 'A')},
                                         {Pid::RteWptData, ""},  {Pid::RteHdr, ""},
                                         {Pid::XferCmplt, ""},   {Pid::RteLinkData, ""}};
    for (const TGarminPacket& p : bad) host.Send(p);
    EXPECT_EQ(host.TakeNew().size(), bad.size());  // every one acknowledged
    const TUploadRecord& got = sim.Uploads();
    // Four errors for six packets: an empty header and an empty link are taken without complaint.
    EXPECT_EQ(got.Errors, (std::vector<std::string>{"packet 27: Short Packet", "packet 35: Short Packet",
                                                    "packet 30: Short Packet", "packet 12: Short Packet"}));
    EXPECT_TRUE(got.Waypoints.empty());
    ASSERT_EQ(got.Routes.size(), 1u);  // the empty header
    // The link still counts for the route that the empty header opened, although a bad transfer
    // complete came between them.
    EXPECT_EQ(got.RouteLinks, std::vector<int>{1});
}

TEST(SimUploadBadRecords, PointsBeforeAnyHeaderFormARouteWithoutOne) {
    TSimReceiver sim(TSimConfig{}, {});
    TSimHost host(sim);
    // With no route open, the first point opens one itself, and its name stays empty.
    host.Send({Pid::RteWptData, EncodeWaypoint(Waypoint("LOSE", 1.0, 2.0), sim.Capabilities().RouteProtocols)});
    ASSERT_EQ(sim.Uploads().Routes.size(), 1u);
    EXPECT_EQ(sim.Uploads().Routes[0].Name, "");
    EXPECT_EQ(sim.Uploads().Routes[0].Points.size(), 1u);
}

}  // namespace
