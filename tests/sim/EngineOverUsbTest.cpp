// The engine over the USB link, wired in-process to the simulated USB receiver through a
// transport that plays the host's USB stack: whole downloads and uploads, long packets, the
// zero-length packet after a multiple of the packet size, and the receiver's faults.
#include <cstdlib>
#include <ctime>
#include <deque>
#include <optional>

#include <gtest/gtest.h>

#include "base/QuillonError.h"
#include "garmin/FakeReceiver.h"
#include "garmin/link/UsbLink.h"
#include "sim/BuiltinDataSet.h"
#include "sim/DataSetJson.h"
#include "sim/ProtocolArrayText.h"
#include "sim/SimReceiver.h"
#include "sim/SimUsbDevice.h"

namespace {

// The host's USB stack in memory: writes reach the device and end one step later; a read ends
// when the device has a transfer for it.
class TSimUsbTransport : public TUsbTransport {
public:
    explicit TSimUsbTransport(TSimUsbDevice& device) : Device(device) {}

    std::size_t MaxPacketSize() const override { return TSimUsbDevice::PacketSize; }
    void Write(const std::string& bytes) override {
        // Throws for a write begun after the unplugging; requests already queued by then are
        // reported through OnLost in Step().
        if (Device.Unplugged()) throw TQuillonError("unplugged");
        Writes.push_back(bytes);
        // Counts transfers that fill their last packet exactly, which lets a test find out whether
        // it has produced one.
        if (bytes.size() % TSimUsbDevice::PacketSize == 0) ++MultipleWrites;
    }
    // Holds a single read: another one before OnRead would take its place.
    void Read(TUsbPipe pipe, std::size_t length) override { Pending = {pipe, length}; }

    // One step of the host's USB stack; false when nothing happened.
    bool Step() {
        // An unplugged device is noticed only while a request is open. Both kinds are dropped
        // before OnLost runs, so the loss is not reported again for the same requests.
        if (Device.Unplugged() && (Pending || !Writes.empty())) {
            Pending.reset();
            Writes.clear();
            if (OnLost) OnLost("Lost usb:0: the receiver was unplugged");
            return true;
        }
        // Writes go ahead of the read, so the device has the host's packets before it is asked for
        // an answer.
        if (!Writes.empty()) {
            const std::string bytes = std::move(Writes.front());
            // Taken off the queue before the callbacks, so that a Write made from within them
            // queues up normally.
            Writes.pop_front();
            Device.BulkOut(bytes);
            if (OnWritten) OnWritten();
            return true;
        }
        if (!Pending) return false;
        const std::optional<std::string> bytes = Device.NextIn(Pending->first, Pending->second);
        // The read stays pending when the device has nothing yet, and false tells the caller that
        // time may pass.
        if (!bytes) return false;
        const TUsbPipe pipe = Pending->first;
        // Cleared before OnRead, which may ask for the next read at once; clearing afterwards
        // would wipe out that new request.
        Pending.reset();
        if (OnRead) OnRead(pipe, *bytes);
        return true;
    }

    int MultipleWrites = 0;

private:
    TSimUsbDevice& Device;
    std::deque<std::string> Writes;
    std::optional<std::pair<TUsbPipe, std::size_t>> Pending;
};

struct TReceiverCase {
    // Becomes the suffix of the test's name, for which GoogleTest takes only letters, digits and
    // underscores.
    const char* Name;
    const char* Protocols;  // empty: product 73 from the table
};

class EngineOverUsb : public ::testing::TestWithParam<TReceiverCase> {
protected:
    // Builds the chain from the simulated receiver up to the engine. Each test calls it before
    // using any of the optional members, which are empty until then.
    void Connect(TSimUsbFaults faults = {}, const std::string& description = "Quillon simulated receiver") {
        TSimConfig config;
        config.Usb = true;
        config.Description = description;
        // An empty string begins with the terminating zero, so this is false for the table case
        // and the configuration keeps its default product.
        if (*GetParam().Protocols) {
            config.ProtocolArray = EncodeProtocolArray(GetParam().Protocols);
            config.ProductId = 999;
        }
        Sim.emplace(config, Data);
        Device.emplace(*Sim, faults);
        Usb.emplace(*Device);
        Garmin.emplace(std::make_unique<TUsbLink>(*Usb), User);
        Garmin->OnFailed = [this](const TLinkFailure& failure) { Failures.push_back(failure); };
        // The clock advances only when the USB stack has nothing to do, so no timeout comes closer
        // while a transfer can still be delivered.
        User.Step = [this] {
            if (Usb->Step()) return;
            Garmin->TimerTick(TickMilliseconds);
        };
        // Practically no limit. Tests that expect a failure lower it after Connect(), which would
        // otherwise overwrite their value.
        User.StepsBeforeCancel = 1000000;
    }

    void SetUp() override {
        // Fixes the zone, so time conversions by the C library do not depend on the machine; tzset
        // makes the change take effect.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    TTransferOutcome Run(const std::function<void()>& start) {
        // Starts from 0 for each transfer, so the steps of one do not use up the budget of the
        // next.
        int steps = 0;
        return RunTransfer(*Garmin, User, start, steps);
    }

    const TSimDataSet Data = ParseDataSet(BuiltinDataSetJson());
    TFakeOperation User;
    // Declared in the order Connect() builds them. Members are destroyed in reverse, so the engine
    // and its link go before the transport and the device they work on.
    std::optional<TSimReceiver> Sim;
    std::optional<TSimUsbDevice> Device;
    std::optional<TSimUsbTransport> Usb;
    std::optional<TGarmin> Garmin;
    std::vector<TLinkFailure> Failures;
};

TEST_P(EngineOverUsb, DownloadsEverythingTheReceiverHolds) {
    Connect();
    std::vector<TGarminWaypoint> waypoints;
    std::vector<TGarminRoute> routes;
    std::size_t points = 0;
    Garmin->OnWaypoint = [&](const TGarminWaypoint& w) { waypoints.push_back(w); };
    Garmin->OnRoute = [&](const TGarminRoute& r) { routes.push_back(r); };
    Garmin->OnTrack = [&](const TGarminTrack& t) { points += t.Points.size(); };
    // The three transfers share one connection, so the later ones also show that the link is
    // usable after a completed transfer.
    EXPECT_EQ(Run([this] { Garmin->StartDownload(TRecordKind::Waypoint); }), TTransferOutcome::Completed);
    EXPECT_EQ(Run([this] { Garmin->StartDownload(TRecordKind::Route); }), TTransferOutcome::Completed);
    EXPECT_EQ(Run([this] { Garmin->StartDownload(TRecordKind::Track); }), TTransferOutcome::Completed);
    EXPECT_EQ(User.Errors, std::vector<std::string>{});
    EXPECT_TRUE(Failures.empty());
    ASSERT_EQ(waypoints.size(), Data.Waypoints.size());
    for (std::size_t i = 0; i < waypoints.size(); ++i) EXPECT_EQ(waypoints[i].Name, Data.Waypoints[i].Name);
    ASSERT_EQ(routes.size(), Data.Routes.size());
    EXPECT_EQ(points, 20u);
    EXPECT_EQ(Garmin->Product().ProductID, *GetParam().Protocols ? 999 : 73);
}

TEST_P(EngineOverUsb, UploadsArriveInTheReceiversFormats) {
    Connect();
    const std::vector<TGarminWaypoint> waypoints(Data.Waypoints.begin(), Data.Waypoints.begin() + 3);
    // This route has four points, hence the four point packets in the count below and, under A201,
    // the three links between them.
    const TSimRoute& source = Data.Routes[1];
    // The name in the record must not be the one that arrives: the title given to StartRouteUpload
    // counts, and "Stadt" reaches the receiver as "STADT".
    const TGarminRoute route{"IGNORED", 0, source.Points};
    User.RouteAnswer = 12;
    EXPECT_EQ(Run([&] { Garmin->StartWaypointUpload(waypoints); }), TTransferOutcome::Completed);
    EXPECT_EQ(Run([&] { Garmin->StartRouteUpload("Stadt", route); }), TTransferOutcome::Completed);
    const TUploadRecord& got = Sim->Uploads();
    ASSERT_EQ(got.Waypoints.size(), 3u);
    EXPECT_EQ(got.Waypoints[2].Name, waypoints[2].Name);
    ASSERT_EQ(got.Routes.size(), 1u);
    EXPECT_EQ(got.Routes[0].Name, "STADT");
    ASSERT_EQ(got.Routes[0].Points.size(), source.Points.size());
    EXPECT_EQ(got.Completions, (std::vector<std::uint16_t>{7, 7}));
    EXPECT_EQ(got.Errors, std::vector<std::string>{});
    // 254, 27, three 35, 12; 254, 27, 29, four 30 (and three 98 under A201), 12: none twice
    EXPECT_EQ(got.Packets.size(), *GetParam().Protocols ? 6u + 11u : 6u + 8u);
}

TEST_P(EngineOverUsb, APacketOfAMultipleOfThePacketSizeArrivesWhole) {
    if (!*GetParam().Protocols) GTEST_SKIP() << "D103 records have one size, never a multiple of 64 with the header";
    Connect();
    // A D108 record of 116 bytes makes a transfer of 128: a comment of the right length.
    std::vector<TGarminWaypoint> waypoints;
    // Finds the length by trying: each round uploads with a comment one character longer, until
    // the transport has counted a transfer that is a multiple of 64 bytes.
    for (std::size_t comment = 0; comment < 150 && waypoints.empty(); ++comment) {
        TGarminWaypoint w = Data.Waypoints[0];
        w.Comment = std::string(comment, 'C');
        waypoints = {w, Data.Waypoints[1]};
        Run([&] { Garmin->StartWaypointUpload(waypoints); });
        // Emptying the list keeps the loop going. Once it stays filled the loop ends, and the list
        // holds what was sent in the successful round.
        if (Usb->MultipleWrites == 0) waypoints.clear();
    }
    ASSERT_FALSE(waypoints.empty()) << "no comment length made a multiple of 64";
    // A bulk transfer ends with a packet shorter than the maximum. 128 bytes fill two packets of
    // 64 exactly, so an empty one has to mark the end.
    EXPECT_GT(Device->ZeroLengthPackets(), 0);
    const TUploadRecord& got = Sim->Uploads();
    ASSERT_GE(got.Waypoints.size(), 2u);
    // The receiver keeps the uploads of all rounds, so the last two belong to the successful one.
    // The second waypoint shows that the packet after the full one is not joined to it.
    EXPECT_EQ(got.Waypoints[got.Waypoints.size() - 2].Comment, waypoints[0].Comment);
    EXPECT_EQ(got.Waypoints.back().Name, waypoints[1].Name);
    EXPECT_EQ(got.Errors, std::vector<std::string>{});
}

TEST_P(EngineOverUsb, ProductDataLongerThan255BytesArrives) {
    // More than the one-byte size field of a serial packet can express, so the length has to come
    // through the USB header.
    const std::string description(600, 'D');
    Connect({}, description);
    EXPECT_EQ(Run([this] { Garmin->StartDownload(TRecordKind::Waypoint); }), TTransferOutcome::Completed);
    // The terminating zero stays part of the description, which makes 601 bytes here.
    EXPECT_EQ(Garmin->Product().ProductDescription, description + std::string(1, '\0'));
}

TEST_P(EngineOverUsb, AReceiverThatNeverStartsASessionFailsTheLink) {
    Connect({0, false, true});
    // An idle step passes TickMilliseconds, so the division gives the steps of one wait for the
    // session; ten times that leaves room for the failure to be reported.
    User.StepsBeforeCancel = 10 * TUsbLink::StartSessionMs / TickMilliseconds;
    EXPECT_EQ(Run([this] { Garmin->StartDownload(TRecordKind::Waypoint); }), TTransferOutcome::Cancelled);
    // The failure comes through OnFailed, apart from the run's own outcome. More than one may
    // follow, so only the first is examined.
    ASSERT_GE(Failures.size(), 1u);
    EXPECT_EQ(Failures[0].Fault, TLinkFault::Failed);
    EXPECT_EQ(Failures[0].Message, UsbLinkTexts::NoSession);
}

TEST_P(EngineOverUsb, AnUnpluggedReceiverFailsTheLinkAsLost) {
    // With 5 the receiver vanishes partway through the download: some waypoints have arrived, but
    // not all of them.
    Connect({5, false, false});
    std::vector<TGarminWaypoint> waypoints;
    Garmin->OnWaypoint = [&](const TGarminWaypoint& w) { waypoints.push_back(w); };
    User.StepsBeforeCancel = 1000;
    EXPECT_EQ(Run([this] { Garmin->StartDownload(TRecordKind::Waypoint); }), TTransferOutcome::Cancelled);
    ASSERT_GE(Failures.size(), 1u);
    EXPECT_EQ(Failures[0].Fault, TLinkFault::Lost);
    EXPECT_FALSE(waypoints.empty());
    EXPECT_LT(waypoints.size(), Data.Waypoints.size());
}

// Runs each test for both receivers: one whose formats come from the product table, and one that
// announces them itself, with D108 waypoints and route links under A201.
INSTANTIATE_TEST_SUITE_P(
    Receivers, EngineOverUsb,
    ::testing::Values(TReceiverCase{"Product73", ""},
                      TReceiverCase{"ProtocolArray", "P000,L001,A010,A100,D108,A201,D202,D108,D210,A301,D310,D301"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
