#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "GeneratedOverlay.h"
#include "overlay/OverlayWriter.h"

namespace {

// A download's file of ten tracks of the given length, written to a file in the temporary
// folder ($TMPDIR) with every block checked as in a download.
void BM_WriteTracks(benchmark::State& state) {
    const TGarminTrack track = GeneratedTrack(state.range(0));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quillon-bench-" + std::to_string(getpid()) + ".ovl");
    for (auto _ : state) {
        TOverlayWriter writer;
        writer.Open(file.string());
        for (int i = 0; i < 10; ++i) writer.WriteTrack(track);
        writer.WriteClosing();
        writer.Close();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
    std::filesystem::remove(file);
}
BENCHMARK(BM_WriteTracks)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
