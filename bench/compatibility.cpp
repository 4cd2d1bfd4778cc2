// The compatibility check in the app's real scene, headless at 1080x2340:
//   - one fixed step of the sign wheel (twelve panels) while it pulls a panel onto the line;
//   - the frame in which the result arrives: the result page opens, the choice page closes, the
//     table is read, the page fills, its bars and ring start, and the frame is drawn.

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

struct CompatibilityScene {
    CompatibilityScene() {
        dir = fs::temp_directory_path() / "selvanor-bench-compatibility";
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto now = *engine::DateTime::FromParts(2027, 1, 1, 9);
        {
            selvanor::DataManager profile(dir, "bench", [now] { return now; });
            profile.SetIsFirstLoad(false);
            profile.SetUserBirthday(*engine::DateTime::FromParts(1990, 3, 5));
        }
        resources = engine::Resources({SELVANOR_SOURCE_RESOURCES, SELVANOR_GENERATED_RESOURCES});
        backend = std::move(*platform::HeadlessBackend::Create(1080, 2340));
        scene = std::make_unique<engine::Scene>(std::make_unique<engine::ManualClock>(now));
        scene->SetResources(&resources);
        scene->SetScreenSize(1080, 2340);
        scene->SetRenderer(&backend->Renderer());
        std::vector<std::string> warnings;
        app = std::move(*selvanor::AppScene::Build(*scene, resources, {dir, "bench", false},
                                                   haptics, warnings));
        scene->Assemble();
        Frames(10);
        choose = scene->FindFirst<selvanor::CompatibleChoosePageState>();
        result = scene->FindFirst<selvanor::CompatibleResultPageState>();
        page = scene->FindFirst<selvanor::CompatibilityChoosePage>();
        wheel = scene->FindFirst<selvanor::SnapScroller>();
    }
    ~CompatibilityScene() {
        scene.reset();
        app.reset();
        fs::remove_all(dir);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(1.0 / 60.0);
        }
    }

    fs::path dir;
    engine::NullHaptics haptics;
    engine::Resources resources;
    std::unique_ptr<platform::HeadlessBackend> backend;
    std::unique_ptr<selvanor::AppScene> app;
    std::unique_ptr<engine::Scene> scene;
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
