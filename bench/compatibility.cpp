// The compatibility check in the app's real scene, headless at 1080x2340:
//   - one fixed step of the sign wheel (twelve panels) while it pulls a panel onto the line;
//   - the frame in which the result arrives: the result page opens, the choice page closes, the
//     table is read, the page fills, its bars and ring start, and the frame is drawn.

#include "BenchAppScene.h"
#include "app/AppScene.h"
#include "core/DataManager.h"
#include "engine/Clock.h"
#include "engine/Haptics.h"
#include "engine/Scene.h"
#include "pages/compatibility_choose/CompatibilityChoosePage.h"
#include "pages/compatibility_choose/CompatibleChoosePageState.h"
#include "pages/compatibility_choose/SnapScroller.h"
#include "pages/compatibility_result/CompatibleResultPageState.h"
#include "platform/HeadlessBackend.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct CompatibilityScene : bench_support::BenchAppScene {
    CompatibilityScene() : BenchAppScene("compatibility", 10) {
        choose = scene->FindFirst<selvanor::CompatibleChoosePageState>();
        result = scene->FindFirst<selvanor::CompatibleResultPageState>();
        page = scene->FindFirst<selvanor::CompatibilityChoosePage>();
        wheel = scene->FindFirst<selvanor::SnapScroller>();
    }

    selvanor::CompatibleChoosePageState* choose = nullptr;
    selvanor::CompatibleResultPageState* result = nullptr;
    selvanor::CompatibilityChoosePage* page = nullptr;
    selvanor::SnapScroller* wheel = nullptr;
};

void BM_WheelFixedStepWhileSnapping(benchmark::State& state) {
    CompatibilityScene s;
    s.choose->Open();
    s.page->FirstZodiacChoose();
    s.Frames(40); // the sheet has slid in and the wheel has started
    engine::Element& content =
        *s.scene->FindElement("CompatibilityChoosePage/ChoosingPanel/Sheet/Wheel/Content");
    const float restY = content.AnchoredPosition().y;
    int step = 0;
    for (auto _ : state) {
        if (step++ % 50 == 0) {
            content.SetAnchoredY(restY + 430.0f); // between two panels: a long pull ahead
        }
        s.wheel->ScrollingZodiacs();
        s.wheel->PlayVibration();
    }
}

void BM_ResultFrame(benchmark::State& state) {
    CompatibilityScene s;
    s.choose->Open();
    s.Frames(5);
    for (auto _ : state) {
        // The watched video's transition: the result opens, then the choice closes and builds.
        s.result->Open();
        s.choose->Close();
        s.scene->RunFrame(1.0 / 60.0);
        state.PauseTiming();
        s.choose->Open();
        s.result->Close();
        s.Frames(2);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_WheelFixedStepWhileSnapping)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ResultFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
