// The first frame with every page of the app assembled against the first frame with only the
// main page (and what it needs: the seasonal controller, navigation, the window title), headless
// at 1080 x 2340 for a returning user: from an empty scene to the first frame drawn, each run
// with a fresh renderer (its text and picture caches empty) and the sprite cache on disk warm,
// as on every start after the first. The two alternate; medians of many. Goal: the same within
// noise, so pages added to the app do not slow its start.
//   bench_first_frame_pages [runs, default 41]

#include "BenchAppScene.h"
#include "app/AppScene.h"
#include "app/assembly/Units.h"
#include "core/DataManager.h"
#include "engine/Clock.h"
#include "engine/Haptics.h"
#include "engine/Scene.h"
#include "platform/HeadlessBackend.h"
#include "platform/SpriteCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int W = 1080, H = 2340;

using Units = std::function<std::vector<std::unique_ptr<selvanor::AssemblyUnit>>()>;

std::vector<std::unique_ptr<selvanor::AssemblyUnit>> MainPageUnits() {
    std::vector<std::unique_ptr<selvanor::AssemblyUnit>> units;
    units.push_back(selvanor::MakeSeasonAssembly());
    units.push_back(selvanor::MakeMainPageAssembly());
    units.push_back(selvanor::MakeNavigationAssembly());
    units.push_back(selvanor::MakeWindowAssembly());
    return units;
}

struct Sample {
    double assembly = 0, frame = 0;
    double Total() const { return assembly + frame; }
};

struct Run {
    const fs::path& dir;
    engine::Resources& resources;
    platform::SpriteCache& sprites;

    Sample operator()(const Units& units) const {
        using Clock = std::chrono::steady_clock;
        const auto ms = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        const auto now = *engine::DateTime::FromParts(2027, 1, 1, 9);
        engine::NullHaptics haptics;
        const auto t0 = Clock::now();
        auto backend = std::move(*platform::HeadlessBackend::Create(W, H));
        backend->Renderer().SetSpriteCache(&sprites);
        auto scene = std::make_unique<engine::Scene>(std::make_unique<engine::ManualClock>(now));
        scene->SetResources(&resources);
        scene->SetScreenSize(W, H);
        scene->SetRenderer(&backend->Renderer());
        std::vector<std::string> warnings;
        auto app = selvanor::AppScene::Build(*scene, resources, bench_support::Settings(dir),
                                             haptics, warnings, units());
        if (!app) {
            std::fprintf(stderr, "bench_first_frame_pages: %s\n", app.ErrorMessage().c_str());
            std::exit(1);
        }
        scene->Assemble();
        const auto t1 = Clock::now();
        scene->RunFrame(1.0 / 60.0);
        const auto t2 = Clock::now();
        scene.reset();
        return {ms(t0, t1), ms(t1, t2)};
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Half the distance between the quartiles: how far a typical run lies from the median.
double Spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return (v[v.size() * 3 / 4] - v[v.size() / 4]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 41;
    const fs::path dir = fs::temp_directory_path() / "selvanor-bench-first-frame-pages";
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        const auto now = *engine::DateTime::FromParts(2027, 1, 1, 9);
        selvanor::DataManager profile(dir / "data", "bench", [now] { return now; });
        profile.SetIsFirstLoad(false);
        profile.SetUserBirthday(*engine::DateTime::FromParts(1990, 3, 5));
    }
    engine::Resources resources({SELVANOR_SOURCE_RESOURCES, SELVANOR_GENERATED_RESOURCES});
    platform::SpriteCache sprites(dir / "sprites");
    const fs::path data = dir / "data";
    const Run run{data, resources, sprites};
    const Units all = [] { return selvanor::MakeAssemblyUnits(); };
    const Units main = [] { return MainPageUnits(); };
    run(all); // fills the sprite cache, as the first start ever does
    run(main);
    std::vector<double> allTotal, mainTotal, allAssembly, mainAssembly, allFrame, mainFrame;
    for (int i = 0; i < runs; ++i) {
        const Sample a = run(all);
        const Sample m = run(main);
        allTotal.push_back(a.Total());
        mainTotal.push_back(m.Total());
        allAssembly.push_back(a.assembly);
        mainAssembly.push_back(m.assembly);
        allFrame.push_back(a.frame);
        mainFrame.push_back(m.frame);
    }
    fs::remove_all(dir);
    const double a = Median(allTotal), m = Median(mainTotal);
    const double noise = std::max(Spread(allTotal), Spread(mainTotal));
    std::printf("first frame, %dx%d, returning user, warm sprite cache, %d runs each\n", W, H,
                runs);
    std::printf("                     assembly   first frame   total (median)\n");
    std::printf("  all pages:         %7.2f ms  %7.2f ms    %7.2f ms\n", Median(allAssembly),
                Median(allFrame), a);
    std::printf("  main page alone:   %7.2f ms  %7.2f ms    %7.2f ms\n", Median(mainAssembly),
                Median(mainFrame), m);
    std::printf("  difference: %+.2f ms; noise (half the interquartile range): %.2f ms -> %s\n",
                a - m, noise, a - m <= noise ? "the same within noise" : "NOT within noise");
    return 0;
}
