// A sign switch on the main page: three month lookups and the repaint of the frame, headless at
// 1080x2340, as the arrow button does it.

#include "BenchAppScene.h"
#include "engine/Scene.h"
#include "pages/main/MainPage.h"

#include <benchmark/benchmark.h>

namespace {

using MainPageScene = bench_support::BenchAppScene;

void BM_SignSwitch(benchmark::State& state) {
    MainPageScene s("sign-switch");
    for (auto _ : state) {
        s.app->GetMainPage().OnIncreaseButtonDown();
        s.scene->RunFrame(1.0 / 60.0);
    }
}

} // namespace

BENCHMARK(BM_SignSwitch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
