// Received bytes against the transfer engine, in every transfer mode and with no transfer.
//
// Input: one control byte, then the receiver's bytes. Each "TICK" in them is one second of
// the host's timer; the pieces between are delivered one per step of the host's wait (or while a
// question is open). When the bytes run out, the user cancels.
// Control byte: bits 0-2 the mode (0 none, 1-3 the waypoint, route and track downloads,
// 4 waypoint upload, 5 route upload, 6-7 all five in a row on one engine); bit 3 answers the
// identification-timeout question with Cancel; bit 4 cancels the route-number question, which
// otherwise gets bits 6-7 as the number; with bit 5 every handed-out record fails in the host,
// as a download does on a full disk.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzRequire.h"
#include "base/QuillonError.h"
#include "garmin/FakeReceiver.h"
#include "garmin/link/Framing.h"

namespace {

// DLE, identifier, size, the data, checksum and the closing DLE: the most a frame collects.
constexpr std::size_t MaxCollectedFrame = MaxPacketData + 5;

class TReceiverScript {
public:
    explicit TReceiverScript(std::string_view bytes) : Rest(bytes) {}

    // The next piece and whether a timer tick follows it; false once the script is over.
    bool Next(std::string_view& piece, bool& tick) {
        if (Over) return false;
        static constexpr std::string_view Tick = "TICK";
        const std::size_t at = Rest.find(Tick);
        tick = at != std::string_view::npos;
        piece = Rest.substr(0, at);
        if (tick) {
            Rest.remove_prefix(at + Tick.size());
        } else {
            Over = true;
        }
        return true;
    }

private:
    std::string_view Rest;
    bool Over = false;
};

TGarminWaypoint Waypoint(std::string name, std::string comment, double latitude, double longitude) {
    TGarminWaypoint w;
    w.Name = std::move(name);
    w.Comment = std::move(comment);
    w.Latitude = latitude;
    w.Longitude = longitude;
    w.Time = 45000.5;
    w.Altitude = MissingAltitude;
    return w;
}

// Ordinary points and the awkward ones: long texts with Windows-1252 letters, values no
// record can hold.
std::vector<TGarminWaypoint> UploadWaypoints() {
    return {Waypoint("HOME", "Zuhause", 47.5, 11.25),
            Waypoint(std::string(300, '\xE4'), std::string(300, 'c'), -90.0, 180.0),
            Waypoint("", "", std::numeric_limits<double>::quiet_NaN(), 1.0e300)};
}

// Points and links together outgrow the send queue's first capacity, so that it grows while
// its head has moved on.
TGarminRoute UploadRoute() {
    constexpr int PointCount = 60;
    TGarminRoute route;
    route.Points = UploadWaypoints();
    for (int i = static_cast<int>(route.Points.size()); i < PointCount; ++i)
        route.Points.push_back(Waypoint("rp" + std::to_string(i), "", 50.0 + i * 0.01, 8.0));
    return route;
}

class TEngineRun {
public:
    TEngineRun(std::uint8_t control, std::string_view bytes) : Script(bytes) {
        User.KeepTryingAnswer = (control & 0x08) == 0;
        if (control & 0x10)
            User.RouteAnswer.reset();
        else
            User.RouteAnswer = control >> 6;
        HostFails = (control & 0x20) != 0;
        User.StepsBeforeCancel = std::numeric_limits<int>::max();  // only the script ends the wait
        User.Step = [this] { Step(); };
        User.WhileAsking = [this] { Deliver(); };
        Channel.OnWrite = [this](const std::string& frame) { CheckSentFrame(frame); };
        Garmin.OnWaypoint = [this](const TGarminWaypoint&) { Store(); };
        Garmin.OnRoute = [this](const TGarminRoute& r) {
            FuzzRequire(!r.Points.empty(), "a route handed out has points");
            Store();
        };
        Garmin.OnTrack = [this](const TGarminTrack& t) {
            FuzzRequire(!t.Points.empty(), "a track handed out has points");
            Store();
        };
    }

    void Run(std::uint8_t mode) {
        switch (mode) {
            case 0:
                while (Deliver()) {}
                break;
            case 1: Transfer([this] { Garmin.StartDownload(TRecordKind::Waypoint); }); break;
            case 2: Transfer([this] { Garmin.StartDownload(TRecordKind::Route); }); break;
            case 3: Transfer([this] { Garmin.StartDownload(TRecordKind::Track); }); break;
            case 4: Transfer([this] { Garmin.StartWaypointUpload(Waypoints); }); break;
            case 5: Transfer([this] { Garmin.StartRouteUpload("Route 1", Route); }); break;
            default:
                for (std::uint8_t each = 1; each <= 5; ++each) Run(each);
                break;
        }
    }

private:
    void Transfer(const std::function<void()>& start) {
        int steps = 0;
        RunTransfer(Garmin, User, start, steps);
        FuzzRequire(!Garmin.Running(), "no transfer runs after it ended");
    }

    void Store() const {
        if (HostFails) throw TQuillonError("Cannot write to download.ovl");
    }

    // One step of the host's wait; at the end of the bytes the user gives up waiting.
    void Step() {
        if (!Deliver()) User.StepsBeforeCancel = 0;
    }

    bool Deliver() {
        std::string_view piece;
        bool tick = false;
        if (!Script.Next(piece, tick)) return false;
        Channel.Deliver(piece);
        CheckCollected();
        if (tick) {
            Garmin.TimerTick(1000);
            CheckCollected();
        }
        return true;
    }

    void CheckCollected() const {
        FuzzRequire(Link->Parser().CollectedFrame().size() <= MaxCollectedFrame,
                    "CollectedFrame holds at most one frame");
    }

    // Every frame the engine sends is one good frame that reads back to the same bytes.
    void CheckSentFrame(const std::string& frame) {
        CheckCollected();
        const std::size_t before = SentPackets;
        Line.ReceiveData(frame);
        FuzzRequire(SentPackets == before + 1 && Line.CollectedFrame().empty(), "a sent frame is one whole frame");
        FuzzRequire(BuildFrame(LastSent) == frame, "a sent frame reads back to the same bytes");
    }

    TReceiverScript Script;
    bool HostFails = false;
    TFakeOperation User;
    TMemoryChannel Channel;
    // The link stays in view for the bound of its parser's buffer.
    std::unique_ptr<TSerialLink> OwnLink = std::make_unique<TSerialLink>(Channel);
    TSerialLink* Link = OwnLink.get();
    TGarmin Garmin{std::move(OwnLink), User};
    // Read by the uploads until they end.
    const std::vector<TGarminWaypoint> Waypoints = UploadWaypoints();
    const TGarminRoute Route = UploadRoute();
    std::size_t SentPackets = 0;
    TGarminPacket LastSent;
    TFrameParser Line{[this](const TGarminPacket& p) {
        ++SentPackets;
        LastSent = p;
    }};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    TEngineRun run(data[0], bytes);
    run.Run(data[0] & 0x07);
    return 0;
}
