/*
 * Times the planning of an upload from overlay text in memory, and the printing of a finished
 * plan. Texts and plans are prepared before the timed loops, so generating them does not count.
 */
#include <benchmark/benchmark.h>

#include <sstream>

#include "GeneratedOverlay.h"
#include "overlay/OverlayUploadPlan.h"
#include "overlay/PlanPrinter.h"

namespace {

void Measure(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(PlanUpload(text));
    // The fit uses the number of points or symbols, not bytes, to show whether planning time grows
    // linearly.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_PlanPolylinePoints(benchmark::State& state) { Measure(state, PolylineOverlay(state.range(0))); }
BENCHMARK(BM_PlanPolylinePoints)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Up to the most waypoints one upload carries.
void BM_PlanPointSymbols(benchmark::State& state) {
    Measure(state, PointSymbolOverlay(static_cast<std::int32_t>(state.range(0))));
}
BENCHMARK(BM_PlanPointSymbols)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The dry-run's output of a planned file; bytes are those printed.
void BM_PrintPlan(benchmark::State& state) {
    const TUploadPlan plan = PlanUpload(PolylineOverlay(state.range(0)));
    std::ostringstream out;
    for (auto _ : state) {
        // Emptied each time, so that after the loop the stream holds one printed plan and its size
        // can be multiplied by the iterations.
        out.str({});
        PrintPlan(plan, out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.str().size()));
}
BENCHMARK(BM_PrintPlan)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
