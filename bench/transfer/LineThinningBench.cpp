#include <benchmark/benchmark.h>

#include "SampleTracks.h"
#include "transfer/LineThinning.h"

namespace {

// A 10,000-point sample track to 500 points; the counter is the largest deviation in metres.
void BM_ThinTrack(benchmark::State& state) {
    const TSampleTrack sample = SampleTracks(10'000).at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ThinnedPoints(sample.Line, 500));
    state.SetLabel(sample.Name);
    state.counters["deviation"] = LargestDeviation(sample.Line, ThinnedPoints(sample.Line, 500));
}
BENCHMARK(BM_ThinTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The largest line a plan holds, to as many points as the receivers with the most keep.
void BM_ThinMillion(benchmark::State& state) {
    static const TLine line = SampleTracks(1'000'000).front().Line;
    for (auto _ : state) benchmark::DoNotOptimize(ThinnedPoints(line, static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_ThinMillion)->Arg(500)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
