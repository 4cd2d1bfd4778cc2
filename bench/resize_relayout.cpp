// A window resize with the main page shown: the canvas lays every page out again and the frame is
// redrawn whole, headless into a 1080x2340 frame. Beside it, the full redraw of an unchanged
// frame (what an expose costs): the resize should cost no more than about one such frame.

#include "BenchAppScene.h"
#include "engine/Scene.h"
#include "pages/main/MainPage.h"

#include <benchmark/benchmark.h>

namespace {

using MainPageScene = bench_support::BenchAppScene;

void BM_ResizeRelayout(benchmark::State& state) {
    MainPageScene s("resize");
    const int sizes[][2] = {{1080, 2340}, {1000, 2200}, {900, 2100}};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& size = sizes[++i % 3];
        s.scene->SetScreenSize(size[0], size[1]);
        s.scene->RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_ResizeRelayout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FullRedrawFloor(benchmark::State& state) {
    MainPageScene s("resize");
    for (auto _ : state) {
        s.scene->InvalidateAll();
        s.scene->RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FullRedrawFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
