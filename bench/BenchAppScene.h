#pragma once
// The app's whole scene, headless at 1080 x 2340, for a returning user (born 5 March 1990) on
// 1 January 2027 at 09:00 with a fixed clock, settled for a number of frames: what the app-level
// benchmarks measure against. The data folder is fresh and removed afterwards.

#include "app/AppScene.h"
#include "core/DataManager.h"
#include "engine/Clock.h"
#include "engine/Haptics.h"
#include "engine/Scene.h"
#include "platform/HeadlessBackend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench_support {

// What every app-level benchmark starts the scene with: its own data folder, a fixed save
// password, no analytics.
inline selvanor::AppSceneSettings Settings(const std::filesystem::path& dir) {
    selvanor::AppSceneSettings settings;
    settings.dataDir = dir;
    settings.savePassword = "bench";
    settings.analytics = false;
    return settings;
}

struct BenchAppScene {
    // `name` names the data folder; `base` is where it goes (the system's temporary folder when
    // empty).
    explicit BenchAppScene(const std::string& name, int settleFrames = 40,
                           const std::filesystem::path& base = {}) {
        namespace fs = std::filesystem;
        dir = (base.empty() ? fs::temp_directory_path() : base) / ("selvanor-bench-" + name);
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
        app = std::move(
            *selvanor::AppScene::Build(*scene, resources, Settings(dir), haptics, warnings));
        scene->Assemble();
        Frames(settleFrames);
    }
    ~BenchAppScene() {
        scene.reset();
        app.reset();
        std::filesystem::remove_all(dir);
    }
    BenchAppScene(const BenchAppScene&) = delete;
    BenchAppScene& operator=(const BenchAppScene&) = delete;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(1.0 / 60.0);
        }
    }

    std::filesystem::path dir;
    engine::NullHaptics haptics;
    engine::Resources resources;
    std::unique_ptr<platform::HeadlessBackend> backend;
    std::unique_ptr<selvanor::AppScene> app;
    std::unique_ptr<engine::Scene> scene;
};

} // namespace bench_support
