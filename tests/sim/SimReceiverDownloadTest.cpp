// The simulated receiver as a host meets it: identification and the three downloads, for a
// receiver known from the product table and one that announces a protocol array.
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "garmin/RouteRecords.h"
#include "garmin/capabilities/FormatSelection.h"
#include "garmin/capabilities/ProductTable.h"
#include "garmin/capabilities/ProtocolArray.h"
#include "garmin/records/TrackPointFormats.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/ProtocolArrayText.h"
#include "sim/SimHost.h"

namespace {

// Plays the host against a simulated receiver and checks that what it downloads decodes to the
// data set the receiver was loaded with. The parameterised tests run once for a receiver
// identified by its product number and once for one that announces a protocol array. Before each
// of them SetUp asks for the product data and fills Caps from the answer; the decoders need Caps
// to know the record layouts. The tests after the fixture build their own receivers to check
// header bytes, the timing of the protocol array, and transfers with nothing to send.
struct TReceiverCase {
    // Becomes part of the test's name, so GoogleTest allows only letters, digits and underscores,
    // and the names must differ.
    const char* Name;
    TSimConfig Config;
    // Ids of the whole answer in order, from the record count (27) to transfer complete (12). With
    // a protocol array a link (98) stands between two points but not after the last, so 3 points
    // give 30, 98, 30, 98, 30.
    std::vector<std::uint8_t> RouteIds;
    // With a protocol array each track starts with a header (99); without one, the 12 and 8 points
    // arrive as a single run of 20.
    std::vector<std::uint8_t> TrackIds;
};

// The parentheses matter: they ask for n copies of id, where braces would mean a list of two
// elements.
std::vector<std::uint8_t> Repeat(std::uint8_t id, int n) { return std::vector<std::uint8_t>(n, id); }

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TSimConfig ArrayConfig() {
    TSimConfig c;
    c.ProductId = 999;
    c.ProtocolArray = EncodeProtocolArray("P000,L001,A010,A100,D108,A201,D202,D108,D210,A301,D310,D301");
    return c;
}

// The built-in set: routes of 3 and 4 points, tracks of 12 and 8 points.
const TReceiverCase Receivers[] = {
    {"Product73", TSimConfig{}, Join({{27, 29}, Repeat(30, 3), {29}, Repeat(30, 4), {12}}),
     Join({{27}, Repeat(34, 20), {12}})},
    {"ProtocolArray", ArrayConfig(), Join({{27, 29, 30, 98, 30, 98, 30, 29, 30, 98, 30, 98, 30, 98, 30, 12}}),
     Join({{27, 99}, Repeat(34, 12), {99}, Repeat(34, 8), {12}})},
};

class SimDownload : public ::testing::TestWithParam<TReceiverCase> {
protected:
    void SetUp() override {
        // Fixes local time to UTC, even if TZ is already set, so that local-time conversions do
        // not depend on the machine. The tzset call makes the C library take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        // Converse acknowledges the product data, and only that acknowledgement releases the
        // protocol array. When it returns, Received holds both packets in order, so Caps is filled
        // from the product data first and from the array after it.
        Host.Converse({Pid::ProductRqst, ""});
        for (const TGarminPacket& p : Host.Received) {
            if (p.PacketId == Pid::ProductData) ParseProductData(p, Product, Caps);
            if (p.PacketId == Pid::ProtocolArray) ParseProtocolArray(p, Caps);
        }
    }

    // Members are initialised in the order they are declared: Sim is built from Data, and Host
    // connects itself to Sim's output. Keep these three in this order.
    TSimDataSet Data = ParseDataSet(BuiltinDataSetJson());
    TSimReceiver Sim{GetParam().Config, Data};
    TSimHost Host{Sim};
    // What the host learns of the receiver, as the engine would.
    TProductData Product;
    TGarminCapabilities Caps;
};

TEST_P(SimDownload, IdentifiesItselfAndTheHostLearnsItsFormats) {
    ASSERT_FALSE(Host.Received.empty());
    EXPECT_EQ(Host.Received[0], AckOf(Pid::ProductRqst));
    EXPECT_EQ(Product.ProductID, GetParam().Config.ProductId);
    EXPECT_EQ(Product.SoftwareVersion, 310);
    // The description arrives with its terminating zero byte still attached.
    EXPECT_EQ(Product.ProductDescription, GetParam().Config.Description + '\0');
    // Both sides must arrive at the same formats, or the host would decode the downloads below
    // with the wrong layouts.
    EXPECT_EQ(Caps, Sim.Capabilities());
}

TEST_P(SimDownload, WaypointsDecodeToTheDataSet) {
    const std::vector<TGarminPacket> answer = Host.Converse(Command(DeviceCommand::TransferWpt));
    // Six waypoints make eight packets: the count, the records and transfer complete. This stops
    // the test on a mismatch because the loop below indexes the answer.
    ASSERT_EQ(answer.size(), Data.Waypoints.size() + 2);
    EXPECT_EQ(answer.front(), (TGarminPacket{Pid::Records, U16Data(6)}));
    EXPECT_EQ(answer.back(), (TGarminPacket{Pid::XferCmplt, U16Data(DeviceCommand::TransferWpt)}));
    for (std::size_t i = 0; i < Data.Waypoints.size(); ++i) {
        const TGarminWaypoint& want = Data.Waypoints[i];
        TGarminWaypoint got;
        DecodeWaypoint(answer[i + 1], got, Caps.WaypointProtocols);
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.Comment, want.Comment);
        // Positions travel in units of 180/2^31 degree, about 8.4e-8, so rounding stays well
        // inside this tolerance.
        EXPECT_NEAR(got.Latitude, want.Latitude, 1e-6);
        EXPECT_NEAR(got.Longitude, want.Longitude, 1e-6);
    }
}

TEST_P(SimDownload, RoutesComeInTheReceiversLayout) {
    const std::vector<TGarminPacket> answer = Host.Converse(Command(DeviceCommand::TransferRte));
    EXPECT_EQ(Ids(answer), GetParam().RouteIds);
    // The announced count covers everything between the first and last packet, headers and links
    // included: 2 headers and 7 points make 9 for Product73, and 5 links raise that to 14 for
    // ProtocolArray.
    EXPECT_EQ(answer.front().Data, U16Data(static_cast<std::uint16_t>(answer.size() - 2)));
    std::vector<TGarminRoute> routes;
    for (const TGarminPacket& p : answer) {
        if (p.PacketId == Pid::RteHdr) {
            // A header opens a route, and the points that follow go into the newest one, so a
            // header has to come before its points.
            routes.emplace_back();
            DecodeRouteHeader(p.Data, Caps.RouteProtocols, routes.back());
        } else if (p.PacketId == Pid::RteWptData) {
            routes.back().Points.emplace_back();
            // Route points are waypoint packets read with the route formats, which may differ from
            // those of a waypoint transfer.
            DecodeWaypoint(p, routes.back().Points.back(), Caps.RouteProtocols);
        } else if (p.PacketId == Pid::RteLinkData) {
            EXPECT_EQ(p.Data, RouteLinkRecord());
        }
    }
    ASSERT_EQ(routes.size(), Data.Routes.size());
    for (std::size_t r = 0; r < routes.size(); ++r) {
        EXPECT_EQ(routes[r].Name, Data.Routes[r].Name);
        ASSERT_EQ(routes[r].Points.size(), Data.Routes[r].Points.size());
        for (std::size_t i = 0; i < routes[r].Points.size(); ++i) {
            EXPECT_EQ(routes[r].Points[i].Name, Data.Routes[r].Points[i].Name);
            EXPECT_NEAR(routes[r].Points[i].Latitude, Data.Routes[r].Points[i].Latitude, 1e-6);
        }
    }
}

TEST_P(SimDownload, TrackPointsKeepTimesAndSegments) {
    const std::vector<TGarminPacket> answer = Host.Converse(Command(DeviceCommand::TransferTrk));
    EXPECT_EQ(Ids(answer), GetParam().TrackIds);
    std::vector<TGarminTrackPoint> want;
    std::vector<bool> starts;
    for (const TSimTrack& t : Data.Tracks)
        for (std::size_t i = 0; i < t.Points.size(); ++i) {
            want.push_back(t.Points[i]);
            // The first point of a track must arrive as a segment start even if the data set does
            // not mark it, so with tracks of 12 and 8 points at least indexes 0 and 12 are true.
            starts.push_back(i == 0 || t.Points[i].NewSegment);
        }
    std::size_t n = 0;
    for (const TGarminPacket& p : answer) {
        if (p.PacketId != Pid::TrkData) continue;
        ASSERT_LT(n, want.size());
        TGarminTrackPoint got;
        DecodeTrackPoint(p, got, Caps.TrackProtocols);
        EXPECT_NEAR(got.Latitude, want[n].Latitude, 1e-6);
        // Times are in days, so this allows half a second.
        EXPECT_NEAR(got.Time, want[n].Time, 0.5 / 86400);
        EXPECT_EQ(got.NewSegment, starts[n]) << "point " << n;
        // Altitude is expected only when D301 is the track format and D300 is not listed;
        // otherwise the decoder has to leave the marker for a missing altitude.
        const bool hasAltitude =
            Caps.TrackProtocols.Contains(TGarminProtocol::D301) && !Caps.TrackProtocols.Contains(TGarminProtocol::D300);
        EXPECT_EQ(got.Altitude, hasAltitude ? want[n].Altitude : MissingAltitude);
        ++n;
    }
    EXPECT_EQ(n, want.size());
}

// The lambda puts each case's Name at the end of the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Receivers, SimDownload, ::testing::ValuesIn(Receivers),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SimDownloadHeaders, TrackHeaderCarriesDisplayColourAndName) {
    TSimReceiver sim(ArrayConfig(), ParseDataSet(BuiltinDataSetJson()));
    TSimHost host(sim);
    std::vector<TGarminPacket> headers;
    for (const TGarminPacket& p : host.Converse(Command(DeviceCommand::TransferTrk)))
        if (p.PacketId == Pid::TrkHdr) headers.push_back(p);
    ASSERT_EQ(headers.size(), 2u);
    // Display flag, colour, then the name with its zero byte: 2 + 6 + 1 = 9 bytes. The lengths are
    // given because the data contains zeros; the second header even begins with one.
    EXPECT_EQ(headers[0].Data, std::string("\x01\x01MORGEN\0", 9));
    EXPECT_EQ(headers[1].Data, std::string("\x00\x09"
                                           "ABEND\0",
                                           8));
}

TEST(SimDownloadFormats, ProtocolArrayComesOnlyAfterProductDataIsAcknowledged) {
    TSimReceiver sim(ArrayConfig(), {});
    TSimHost host(sim);
    // Send is used because Converse would acknowledge the product data at once and hide the wait
    // this test is about.
    host.Send({Pid::ProductRqst, ""});
    EXPECT_EQ(Ids(host.TakeNew()), (std::vector<std::uint8_t>{Pid::Ack, Pid::ProductData}));
    host.Send(AckOf(Pid::ProductData));
    EXPECT_EQ(Ids(host.TakeNew()), (std::vector<std::uint8_t>{Pid::ProtocolArray}));
}

TEST(SimDownloadFormats, FormatsItCannotWriteGiveAnEmptyTransfer) {
    TSimConfig config;
    // D110 is announced but the receiver cannot write it. The host still gets a count of zero and
    // transfer complete (for command 7, the waypoint transfer), so it is not left waiting.
    config.ProtocolArray = EncodeProtocolArray("A100,D110");
    TSimReceiver sim(config, ParseDataSet(BuiltinDataSetJson()));
    TSimHost host(sim);
    EXPECT_EQ(host.Converse(Command(DeviceCommand::TransferWpt)),
              (std::vector<TGarminPacket>{{Pid::Records, U16Data(0)}, {Pid::XferCmplt, U16Data(7)}}));
}

// Like a unit without a track log: the command is acknowledged and nothing follows.
TEST(SimDownloadFormats, TransferWithoutAProtocolGoesUnanswered) {
    TSimConfig config;
    // No A201 or A301 here, so the receiver has no protocol for routes or tracks.
    config.ProtocolArray = EncodeProtocolArray("P000,L001,A010,A100,D108");
    TSimReceiver sim(config, ParseDataSet(BuiltinDataSetJson()));
    TSimHost host(sim);
    for (std::uint16_t command : {DeviceCommand::TransferRte, DeviceCommand::TransferTrk}) {
        EXPECT_EQ(host.Converse(Command(command)), std::vector<TGarminPacket>{});
        // Gives a late or repeated packet time to show up. Converse leaves acknowledgements out of
        // its answer, so the one for the command is found by TakeNew.
        for (int i = 0; i < 100; ++i) sim.Tick();
        EXPECT_EQ(host.TakeNew(), std::vector<TGarminPacket>{AckOf(Pid::CommandData)});
    }
    // The unanswered commands leave the receiver ready: count, six waypoints and transfer
    // complete.
    EXPECT_EQ(host.Converse(Command(DeviceCommand::TransferWpt)).size(), 8u);
}

TEST(SimDownloadFormats, EmptyStoreSendsRecordsZeroAndComplete) {
    // Here the formats are known and only the data is missing, so every transfer is answered,
    // unlike one without a protocol.
    TSimReceiver sim(TSimConfig{}, {});
    TSimHost host(sim);
    for (std::uint16_t command : {DeviceCommand::TransferWpt, DeviceCommand::TransferRte, DeviceCommand::TransferTrk})
        EXPECT_EQ(host.Converse(Command(command)),
                  (std::vector<TGarminPacket>{{Pid::Records, U16Data(0)}, {Pid::XferCmplt, U16Data(command)}}));
}

}  // namespace
