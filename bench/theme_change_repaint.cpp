// A theme change with the main page shown, headless at 1080x2340: the repaint of every shown
// themed image and text plus the main page's own sprites (ThemeChooserController::ApplyTheme),
// the whole change as a tap on an open theme makes it (profile write included, in a folder in
// memory), and the frame that draws it.

#include "BenchAppScene.h"
#include "app/AppScene.h"
#include "core/DataManager.h"
#include "engine/Clock.h"
#include "engine/Haptics.h"
#include "engine/Scene.h"
#include "platform/HeadlessBackend.h"
#include "theme/ThemeChooserController.h"
#include "theme/ThemeObject.h"
#include "theme/ThemeText.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using selvanor::ThemeEnum;

// In memory where the system offers it: the profile write's flush to disk is the store benchmark's
// business (bench/store_save_load), and here it would drown the repaint.
fs::path MemoryFolder() {
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

struct MainPageScene : bench_support::BenchAppScene {
    MainPageScene() : BenchAppScene("theme-change", 40, MemoryFolder()) {
        chooser = app->Find<selvanor::ThemeChooserController>();
    }
    // Light and dark take turns: both are open for every user.
    ThemeEnum Next() {
        dark = !dark;
        return dark ? ThemeEnum::DarkTheme : ThemeEnum::LigthTheme;
    }

    selvanor::ThemeChooserController* chooser = nullptr;
    bool dark = false;
};

// The repaint alone: the theme in the profile is switched outside the timing.
void BM_ThemeRepaint(benchmark::State& state) {
    MainPageScene s;
    for (auto _ : state) {
        state.PauseTiming();
        s.app->Data().SetTheme(s.Next());
        state.ResumeTiming();
        s.chooser->ApplyTheme();
    }
    state.counters["themed_images"] =
        static_cast<double>(s.scene->FindShown<selvanor::ThemeObject>().size());
    state.counters["themed_texts"] =
        static_cast<double>(s.scene->FindShown<selvanor::ThemeText>().size());
}

// The frame after a repaint: everything the new theme changed is drawn again.
void BM_ThemeChangeFrame(benchmark::State& state) {
    MainPageScene s;
    for (auto _ : state) {
        state.PauseTiming();
        s.app->Data().SetTheme(s.Next());
        s.chooser->ApplyTheme();
        state.ResumeTiming();
        s.scene->RunFrame(1.0 / 60.0);
    }
}

// A tap on an open theme as the user makes it: store, marks, event, repaint and the frame.
void BM_ThemeChangeWhole(benchmark::State& state) {
    MainPageScene s;
    for (auto _ : state) {
        s.chooser->SetThemeChoosedTheme(s.Next());
        s.scene->RunFrame(1.0 / 60.0);
    }
}

} // namespace

BENCHMARK(BM_ThemeRepaint)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ThemeChangeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ThemeChangeWhole)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
