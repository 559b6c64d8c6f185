#include <benchmark/benchmark.h>

#include <algorithm>

#include "garmin/RouteRecords.h"
#include "overlay/OverlayBlocks.h"
#include "overlay/UploadPlan.h"

namespace {

// `points` points as a download writes them, in polylines as long as a route may be.
std::string PolylineFile(std::int64_t points) {
    std::string text;
    std::int32_t blocks = 0;
    for (std::int64_t first = 0; first < points; first += MaxRoutePoints) {
        TGarminTrack track;
        track.Count = static_cast<std::int32_t>(std::min<std::int64_t>(MaxRoutePoints, points - first));
        track.Points.resize(static_cast<std::size_t>(track.Count));
        for (std::size_t i = 0; i < track.Points.size(); ++i) {
            const double n = static_cast<double>(first) + static_cast<double>(i);
            track.Points[i] = {50.0 + n * 1e-6, 8.0 - n * 1e-6, 0.0, 0.0f, false};
        }
        text += PolylineBlock(++blocks, track);
    }
    return text + ClosingSection(blocks);
}

// `count` point symbols, each its own section.
std::string PointSymbolFile(std::int64_t count) {
    std::string text;
    TGarminWaypoint waypoint;
    for (std::int32_t i = 1; i <= count; ++i) {
        waypoint.Latitude = 50.0 + i * 1e-6;
        waypoint.Longitude = 8.0;
        text += PointSymbolBlock(i, waypoint);
    }
    return text + ClosingSection(static_cast<std::int32_t>(count));
}

void BM_PlanPolylinePoints(benchmark::State& state) {
    const std::string text = PolylineFile(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PlanUpload(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlanPolylinePoints)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PlanPointSymbols(benchmark::State& state) {
    const std::string text = PointSymbolFile(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PlanUpload(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlanPointSymbols)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
