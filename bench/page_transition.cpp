// The frame in which a page transition happens: the handler (the new page opens, fills itself
// from its records, the old one closes) and the repaint of that frame, headless at 1080 x 2340,
// median of many; as a ratio to the floor, one full-screen texture copy with the same renderer.
// Goal: at most 2x the floor. The transitions alternate main -> moon -> main -> Japanese -> ...
// Measured in software rendering (in memory) and with the accelerated renderer (a window; run
// under xvfb-run, Mesa's software GL serves).
//   bench_page_transition [transitions]

#include "app/AppScene.h"
#include "core/DataManager.h"
#include "engine/Clock.h"
#include "engine/Haptics.h"
#include "engine/Scene.h"
#include "navigation/PagesController.h"
#include "platform/HeadlessBackend.h"
#include "platform/WindowBackend.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int W = 1080, H = 2340;

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double TimeMs(const std::function<void()>& step) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double FloorMs(SDL_Renderer* renderer, int count, bool present) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, W, H);
    std::vector<Uint32> pixels(static_cast<std::size_t>(W) * H, 0xff6040a0u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), W * 4);
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        ms.push_back(TimeMs([&] {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            if (present) {
                SDL_RenderPresent(renderer);
            } else {
                SDL_RenderFlush(renderer);
            }
        }));
    }
    SDL_DestroyTexture(texture);
    return Median(ms);
}

struct Figures {
    double handler, repaint, whole;
};

// Builds the app's scene on `renderer` and times `count` transitions along the road.
Figures Transitions(platform::SdlRenderer& renderer, int count) {
    const fs::path dir = fs::temp_directory_path() / "selvanor-bench-page-transition";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto now = *engine::DateTime::FromParts(2027, 3, 22, 10);
    {
        selvanor::DataManager profile(dir, "bench", [now] { return now; });
        profile.SetIsFirstLoad(false);
        profile.SetUserBirthday(*engine::DateTime::FromParts(1990, 3, 5));
    }
    engine::Resources resources({SELVANOR_SOURCE_RESOURCES, SELVANOR_GENERATED_RESOURCES});
    auto scene = std::make_unique<engine::Scene>(std::make_unique<engine::ManualClock>(now));
    scene->SetResources(&resources);
    scene->SetScreenSize(W, H);
    scene->SetRenderer(&renderer);
    engine::NullHaptics haptics;
    std::vector<std::string> warnings;
    selvanor::AppSceneSettings settings;
    settings.dataDir = dir;
    settings.savePassword = "bench";
    settings.analytics = false;
    settings.headless = true;
    settings.stateDir = dir;
    auto built = selvanor::AppScene::Build(*scene, resources, settings, haptics, warnings);
    if (!built) {
        std::fprintf(stderr, "bench_page_transition: %s\n", built.ErrorMessage().c_str());
        std::exit(1);
    }
    auto app = std::move(*built);
    scene->Assemble();
    // Let the opening fades finish, so each measured frame holds the transition alone.
    auto settle = [&] {
        for (int i = 0; i < 40; ++i) {
            scene->RunFrame(1.0 / 60.0);
        }
    };
    settle();
    selvanor::PagesController& pages = app->Pages();
    using Handler = void (selvanor::PagesController::*)();
    const Handler road[] = {&selvanor::PagesController::MoonTransactionButton,
                            &selvanor::PagesController::MainTransactionButton,
                            &selvanor::PagesController::JapanTransactionOnClick,
                            &selvanor::PagesController::MainTransactionButton};
    std::vector<double> handlerMs, frameMs, wholeMs;
    for (int i = 0; i < count; ++i) {
        const Handler h = road[i % 4];
        const double a = TimeMs([&] { (pages.*h)(); });
        const double b = TimeMs([&] { scene->RunFrame(1.0 / 60.0); });
        handlerMs.push_back(a);
        frameMs.push_back(b);
        wholeMs.push_back(a + b);
        settle();
    }
    scene.reset(); // before the services its components point into
    app.reset();
    fs::remove_all(dir);
    return {Median(handlerMs), Median(frameMs), Median(wholeMs)};
}

void Report(const char* name, double floor, const Figures& f, int count) {
    std::printf("page transition, %dx%d, %s, %d transitions\n", W, H, name, count);
    std::printf("  floor (one full-screen texture copy): %7.2f ms\n", floor);
    std::printf("  median handler (open + close):        %7.2f ms\n", f.handler);
    std::printf("  median repaint frame:                 %7.2f ms\n", f.repaint);
    std::printf("  median transition frame:              %7.2f ms = %.2fx floor (goal: <= 2x)\n",
                f.whole, f.whole / floor);
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(5, std::atoi(argv[1])) : 120;
    {
        auto backend = platform::HeadlessBackend::Create(W, H);
        if (!backend) {
            std::fprintf(stderr, "bench_page_transition: %s\n", backend.ErrorMessage().c_str());
            return 1;
        }
        const Figures f = Transitions((*backend)->Renderer(), count);
        Report("software (in memory)", FloorMs((*backend)->Renderer().Native(), count, false), f,
               count);
    }
    auto window = platform::WindowBackend::Create(W, H, "Selvanor page transition benchmark");
    if (!window) {
        std::printf("accelerated: skipped (%s)\n", window.ErrorMessage().c_str());
        return 0;
    }
    platform::SdlRenderer& renderer = (*window)->Renderer();
    SDL_Renderer* sdl = renderer.Native();
    SDL_Texture* target = renderer.Target();
    // The floor presents to the window, as a frame of the app does.
    SDL_SetRenderTarget(sdl, nullptr);
    const double floor = FloorMs(sdl, count, true);
    SDL_SetRenderTarget(sdl, target);
    const Figures f = Transitions(renderer, count);
    Report(("accelerated (" + (*window)->RendererName() + ")").c_str(), floor, f, count);
    return 0;
}
