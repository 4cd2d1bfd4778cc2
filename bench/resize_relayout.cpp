// A window resize with the main page shown: the canvas lays every page out again and the frame is
// redrawn whole, headless into a 1080x2340 frame. Beside it, the full redraw of an unchanged
// frame (what an expose costs): the resize should cost no more than about one such frame.

#include "app/AppScene.h"
#include "core/DataManager.h"
#include "engine/Clock.h"
#include "engine/Haptics.h"
#include "engine/Scene.h"
#include "pages/main/MainPage.h"
#include "platform/HeadlessBackend.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct MainPageScene {
    MainPageScene() {
        dir = fs::temp_directory_path() / "selvanor-bench-resize";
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
        for (int i = 0; i < 40; ++i) {
            scene->RunFrame(1.0 / 60.0);
        }
    }
    ~MainPageScene() {
        scene.reset();
        app.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    engine::NullHaptics haptics;
    engine::Resources resources;
    std::unique_ptr<platform::HeadlessBackend> backend;
    std::unique_ptr<selvanor::AppScene> app;
    std::unique_ptr<engine::Scene> scene;
};

void BM_ResizeRelayout(benchmark::State& state) {
    MainPageScene s;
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
    MainPageScene s;
    for (auto _ : state) {
        s.scene->InvalidateAll();
        s.scene->RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FullRedrawFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
