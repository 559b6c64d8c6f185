#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "garmin/link/Framing.h"
#include "garmin/records/FieldRules.h"
#include "garmin/records/RecordBytes.h"

namespace {

// A track download's worth of frames: D301 points with a stuffed byte here and there, as the
// line delivers them.
std::string TrackPointFrames(int count) {
    std::string stream;
    for (int i = 0; i < count; ++i) {
        std::string data;
        AppendPosition(data, 50.0 + i * 1e-5, 8.0 - i * 1e-5);
        AppendU32(data, 0x10000000u + static_cast<std::uint32_t>(i));
        AppendFloat(data, 100.0f + static_cast<float>(i % 50));
        AppendFloat(data, MissingValue);
        AppendU8(data, i == 0);
        stream += BuildFrame({Pid::TrkData, data});
    }
    return stream;
}

// The stream in reads of a serial port's size; bytes are those of the stream.
void BM_ParseFrames(benchmark::State& state) {
    const std::string stream = TrackPointFrames(10'000);
    const auto chunk = static_cast<std::size_t>(state.range(0));
    std::int64_t packets = 0;
    TFrameParser parser([&](const TGarminPacket&) { ++packets; });
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            parser.ReceiveData(std::string_view(stream).substr(at, chunk));
    }
    if (packets != 10'000 * state.iterations()) state.SkipWithError("frames were lost");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ParseFrames)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
