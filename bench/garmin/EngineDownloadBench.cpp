/*
 * Times a whole track download through TGarmin without a device. The receiver's frames are built
 * once; in each iteration the fake operation's Step puts the next one on a memory channel while
 * RunTransfer drives the engine. The points handed to OnTrack are counted to prove that the track
 * arrived whole.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "garmin/FakeReceiver.h"
#include "garmin/link/Framing.h"
#include "garmin/records/FieldRules.h"
#include "garmin/records/RecordBytes.h"

namespace {

std::string Frame(std::uint8_t id, const std::string& data = {}) { return BuildFrame({id, data}); }

std::string U16(std::uint16_t value) {
    std::string data;
    AppendU16(data, value);
    return data;
}

// Everything a receiver with a protocol array says during a track download of `points`
// points, acknowledgements of the host's two packets included, as frames built beforehand.
std::vector<std::string> TrackDownloadFrames(int points) {
    std::string product;
    AppendU16(product, 8);
    AppendU16(product, 100);
    AppendZeroTerminated(product, "Bench receiver");
    std::string protocols;
    // Each entry becomes a tag byte and a 16-bit number. Order counts: in Garmin's protocol array
    // the D entries give the data types of the A entry before them, so D310 and D301 belong to
    // A301.
    for (const auto& [tag, number] : std::vector<std::pair<char, std::uint16_t>>{
             {'P', 0}, {'L', 1}, {'A', 100}, {'D', 108}, {'A', 301}, {'D', 310}, {'D', 301}}) {
        protocols += tag;
        AppendU16(protocols, number);
    }
    // The record count includes the track header, so 10,000 points announce 10,001 records. The
    // 16-bit field limits points to 65,534.
    std::vector<std::string> frames = {Frame(Pid::Ack, U16(Pid::ProductRqst)), Frame(Pid::ProductData, product),
                                       Frame(Pid::ProtocolArray, protocols), Frame(Pid::Ack, U16(Pid::CommandData)),
                                       Frame(Pid::Records, U16(static_cast<std::uint16_t>(points + 1)))};
    // Written as single characters, since a string built from a literal would end at the zero
    // byte.
    std::string header{'\1', '\0'};
    AppendZeroTerminated(header, "TRACK");
    frames.push_back(Frame(Pid::TrkHdr, header));
    // The fields follow the order of D301: position, time, altitude, depth and the new-track flag,
    // which is set on the first point only.
    for (int i = 0; i < points; ++i) {
        std::string data;
        AppendPosition(data, 50.0 + i * 1e-5, 8.0 - i * 1e-5);
        AppendU32(data, 0x10000000u + static_cast<std::uint32_t>(i));
        AppendFloat(data, 100.0f);
        AppendFloat(data, MissingValue);
        AppendU8(data, i == 0);
        frames.push_back(Frame(Pid::TrkData, data));
    }
    frames.push_back(Frame(Pid::XferCmplt, U16(DeviceCommand::TransferTrk)));
    return frames;
}

// One whole download per iteration: received frames in, acknowledgements out, the track handed
// to the host at the end. The time is per packet received.
void BM_TrackDownload(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const std::vector<std::string> frames = TrackDownloadFrames(points);
    std::int64_t received = 0;
    for (auto _ : state) {
        TFakeOperation user;
        // One step delivers one frame, so the limit leaves ten spare steps; a download that stalls
        // is cancelled instead of running on.
        user.StepsBeforeCancel = static_cast<int>(frames.size()) + 10;
        TMemoryChannel line;
        TGarmin garmin(std::make_unique<TSerialLink>(line), user);
        std::size_t next = 0;
        std::size_t sentBytes = 0;
        std::int32_t handedOut = 0;
        line.OnWrite = [&](const std::string& frame) { sentBytes += frame.size(); };
        garmin.OnTrack = [&](const TGarminTrack& track) {
            handedOut += static_cast<std::int32_t>(track.Points.size());
        };
        user.Step = [&] {
            // Once the frames are used up, further steps deliver nothing.
            if (next < frames.size()) line.Deliver(frames[next++]);
        };
        int steps = 0;
        RunTransfer(
            garmin, user, [&] { garmin.StartDownload(TRecordKind::Track); }, steps);
        if (handedOut != points) state.SkipWithError("the track did not arrive whole");
        // The engine and its link are new in each iteration, so the counts are added up.
        received += static_cast<std::int64_t>(garmin.Link().PacketsReceived());
        benchmark::DoNotOptimize(sentBytes);
    }
    // Rate and invert together give seconds per packet: 10,000 packets in 0.02 s show as 2 µs.
    state.counters["packets"] =
        benchmark::Counter(static_cast<double>(received), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 10,000 points make 10,007 frames: five to open, the header, the points and the completion.
BENCHMARK(BM_TrackDownload)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
