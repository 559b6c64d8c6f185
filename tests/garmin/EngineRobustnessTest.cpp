#include <gtest/gtest.h>

#include <random>

#include "garmin/FakeReceiver.h"

namespace {

// Ids the engine acts on, weighted in, plus any byte at all.
const std::uint8_t InterestingIds[] = {6, 12, 21, 27, 29, 30, 34, 35, 98, 99, 253, 255};

TGarminPacket RandomPacket(std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(InterestingIds) - 1);
    std::uniform_int_distribution<int> coin(0, 3);
    TGarminPacket p;
    p.PacketId = coin(rng) == 0 ? static_cast<std::uint8_t>(byte(rng)) : InterestingIds[pick(rng)];
    // Short records are the interesting ones; sometimes a full-size one.
    std::uniform_int_distribution<std::size_t> length(0, coin(rng) == 0 ? 255 : 40);
    const std::size_t n = length(rng);
    for (std::size_t i = 0; i < n; ++i) p.Data.push_back(static_cast<char>(byte(rng)));
    return p;
}

// Every mode and none: the receiver answers whatever the PC sends with random valid frames.
TEST(Robustness, RandomFramesInEveryModeNeverCrashTheEngine) {
    std::mt19937 rng(20240611);
    TEngineRig rig;
    TFakeOperation& ui = rig.User;
    TGarmin& garmin = rig.Garmin;
    TFakeReceiver& gps = rig.Gps;
    int handedOut = 0, skipped = 0;
    garmin.OnSkipped = [&](const TSkippedRecord&) { ++skipped; };
    garmin.OnWaypoint = [&](const TGarminWaypoint&) { ++handedOut; };
    garmin.OnRoute = [&](const TGarminRoute& r) {
        EXPECT_FALSE(r.Points.empty());  // a route without points is never handed out
        ++handedOut;
    };
    garmin.OnTrack = [&](const TGarminTrack& t) {
        EXPECT_FALSE(t.Points.empty());
        ++handedOut;
    };
    gps.Reply = [&](const TGarminPacket&) {
        std::vector<TGarminPacket> answer;
        const int n = std::uniform_int_distribution<int>(0, 6)(rng);
        for (int i = 0; i < n; ++i) answer.push_back(RandomPacket(rng));
        return answer;
    };
    ui.StepsBeforeCancel = 150;
    ui.RouteAnswer = 7;

    const std::vector<TGarminWaypoint> waypoints(3);
    TGarminRoute route;
    route.Points.resize(4);
    std::size_t packetsFromGps = 0;
    for (int round = 0; round < 60; ++round) {
        // Seed every round with identity packets so that transfers do get going.
        gps.Send({ProductData(static_cast<std::uint16_t>(round * 3 % 120), 300, "R"),
                  ProtocolArray({"A100", "D108", "A201", "D202", "D108", "A301", "D301", "A800", "D800"})});
        switch (round % 6) {
            case 0: rig.DownloadWaypoints(); break;
            case 1: rig.DownloadRoutes(); break;
            case 2: rig.DownloadTracks(); break;
            case 3: rig.UploadWaypoints(waypoints); break;
            case 4: rig.UploadRoute("r", route); break;
            case 5:  // no transfer running
                for (int i = 0; i < 50; ++i) gps.Send(RandomPacket(rng));
                gps.DeliverAll();
                break;
        }
        EXPECT_FALSE(garmin.Running());
    }
    // Every packet from the receiver but ACK and NAK was acknowledged, failing ones included.
    std::size_t acks = 0;
    for (const std::string& entry : gps.Log) {
        const int id = std::stoi(entry.substr(entry.find(' ') + 1));
        if (entry.rfind("PC", 0) == 0 && id == Pid::Ack) ++acks;
        if (entry.rfind("GPS", 0) == 0 && id != Pid::Ack && id != Pid::Nak) ++packetsFromGps;
    }
    EXPECT_GT(packetsFromGps, 800u);
    EXPECT_EQ(acks, packetsFromGps);
    EXPECT_GT(skipped, 0);
    EXPECT_GT(handedOut, 0);
}

}  // namespace
