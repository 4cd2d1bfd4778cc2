// The median frame of a full-screen scene at 1080 x 2340, as a ratio to its floor: one
// full-screen texture copy at that size with the same renderer. Goal: at most 2x, in software
// rendering (in memory) and with the accelerated renderer (a window; needs a display, Mesa's
// software GL serves). Both measured in the same run, medians of many frames.
//   bench_frame [frames]          (run under xvfb-run for the accelerated figures)

#include "app/DemoScene.h"
#include "engine/Button.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/HeadlessBackend.h"
#include "platform/WindowBackend.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Drives each backend through the same path: FloorMs times the plain copy, SceneMs builds the demo
// scene on the engine's renderer and times its frames, and Report divides the second by the first.
// MedianMs takes the samples for both sides, so the ratio compares like with like. SceneMs takes
// its three medians in turn from one running scene, so each phase starts from the state the phase
// before it left. TimingRenderer joins in only when SELVANOR_BENCH_DETAIL is set, and after the
// medians are taken, so its overhead stays out of them.
constexpr int W = 1080, H = 2340;

// Forwards to a renderer and adds up the time spent in each kind of call.
class TimingRenderer : public engine::Renderer {
public:
    // Holds only a reference, so the wrapped renderer must outlive this object.
    explicit TimingRenderer(engine::Renderer& inner) : _in(inner) {}
    // Indexed by the number each override passes to Time, and `calls` runs parallel to it. A new
    // kind of call needs its own index below 8, since Time does not check the range.
    double ms[8] = {};
    int calls[8] = {};
    // Queries and the pixel read-back are forwarded untimed and uncounted; the slots hold only
    // clip changes, drawing and presenting.
    int Width() const override { return _in.Width(); }
    int Height() const override { return _in.Height(); }
    void SetClip(const engine::IntRect& c) override {
        Time(0, [&] { _in.SetClip(c); });
    }
    engine::IntRect Clip() const override { return _in.Clip(); }
    bool IsOpaque(const engine::ImageAsset& i, const engine::Rect& a, engine::Color c) override {
        return _in.IsOpaque(i, a, c);
    }
    void Clear(const engine::IntRect& a, engine::Color c) override {
        Time(1, [&] { _in.Clear(a, c); });
    }
    void FillRect(const engine::Rect& a, engine::Color c) override {
        Time(2, [&] { _in.FillRect(a, c); });
    }
    void DrawImage(const engine::ImageAsset& i, const engine::Rect& a, engine::Color c) override {
        // The slot holds a running sum, so this one call's cost is the sum after it minus the sum
        // before it.
        const double before = ms[3];
        Time(3, [&] { _in.DrawImage(i, a, c); });
        // The environment lookup and the printing run after Time has returned, so they do not
        // count towards the image slot, though they do lengthen the frame around it.
        if (std::getenv("SELVANOR_BENCH_SLOW") && ms[3] - before > 0.05) {
            // Only a Sprite has a name to show; other image assets come back null from the cast
            // and print as "?".
            const auto* sprite = dynamic_cast<const engine::Sprite*>(&i);
            std::printf("    slow image %s %.0fx%.0f at %.0f,%.0f: %.3f ms\n",
                        sprite ? sprite->Name().c_str() : "?", a.width, a.height, a.x, a.y,
                        ms[3] - before);
        }
    }
    void DrawTriangles(const engine::ImageAsset* i, std::span<const engine::Vertex> v) override {
        Time(4, [&] { _in.DrawTriangles(i, v); });
    }
    void DrawRadialFill(const engine::ImageAsset* i, const engine::Rect& a, engine::Color c,
                        float f, int o, bool cw, std::span<const engine::Vertex> v) override {
        Time(7, [&] { _in.DrawRadialFill(i, a, c, f, o, cw, v); });
    }
    void DrawText(std::string_view t, const engine::Rect& b, const engine::TextStyle& s,
                  engine::Color c) override {
        Time(5, [&] { _in.DrawText(t, b, s, c); });
    }
    void Present() override {
        Time(6, [&] { _in.Present(); });
    }
    engine::RgbImage ReadPixels() override { return _in.ReadPixels(); }
    void Reset() {
        std::fill(std::begin(ms), std::end(ms), 0.0);
        std::fill(std::begin(calls), std::end(calls), 0);
    }
    void Print(int frames) const {
        // In the order of the indexes passed to Time, so the two must change together.
        const char* names[] = {"clip",      "clear", "fill",    "image",
                               "triangles", "text",  "present", ""};
        for (int i = 0; i < 7; ++i) {
            // The call count is an integer division that drops the fraction: 130 calls over 120
            // frames print as 1, and fewer calls than frames print as 0.
            std::printf("  %-9s %7.3f ms/frame in %d calls/frame\n", names[i], ms[i] / frames,
                        calls[i] / frames);
        }
    }

private:
    // A template rather than std::function, so wrapping a call adds little besides the two clock
    // reads.
    template <class F> void Time(int k, F f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        ms[k] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        ++calls[k];
    }
    engine::Renderer& _in;
};

// The median keeps a few slow frames from shifting the figure, as they would a mean. `count` must
// be at least 1; with an even count the upper of the two middle samples is taken, so 120 samples
// give index 60 of the sorted list.
double MedianMs(int count, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// One full-screen texture copy to the renderer's frame, finished (flushed or presented).
double FloorMs(SDL_Renderer* renderer, int frames, bool present) {
    // Created and filled before the timing starts, so the samples hold the copy and its flush or
    // present, not the upload from `pixels`.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, W, H);
    std::vector<Uint32> pixels(static_cast<std::size_t>(W) * H, 0xff6040a0u);
    // The pitch is in bytes: four for each ARGB8888 pixel of a row.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), W * 4);
    const double ms = MedianMs(frames, [&] {
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        if (present) {
            SDL_RenderPresent(renderer);
        } else {
            // SDL may queue render commands, so without the flush the timer could stop before the
            // copy is done. SDL_RenderPresent flushes the queue itself.
            SDL_RenderFlush(renderer);
        }
    });
    SDL_DestroyTexture(texture);
    return ms;
}

struct SceneFigures {
    double hearts;      // the hearts effect flying over the page
    double tweens;      // the same while the ring's radial fill and the bar are tweening
    double fullRedraw;  // every frame redrawn from scratch
    double heartsShare; // of the screen repainted per hearts frame, on average
};

// `finish` runs inside each timed step, after RunFrame, for a renderer that needs more work to
// complete a frame. The renderer must already be W x H, because the scene is laid out for that
// size.
SceneFigures SceneMs(engine::Renderer& renderer, int frames, const std::function<void()>& finish) {
    engine::Resources resources({SELVANOR_SOURCE_RESOURCES, SELVANOR_GENERATED_RESOURCES});
    engine::Scene scene;
    scene.SetScreenSize(W, H);
    scene.SetRenderer(&renderer);
    std::vector<std::string> warnings;
    if (!selvanor::BuildDemoScene(scene, resources, warnings)) {
        std::fprintf(stderr, "cannot build the demo scene\n");
        std::exit(1);
    }
    scene.Assemble();
    scene.FindFirst<engine::ParticleEffect>()->Play();
    // 150 steps of 1/60 s are 2.5 s of scene time, run untimed.
    for (int i = 0; i < 150; ++i) {
        scene.RunFrame(1.0 / 60); // sprites loaded, start-up tweens over, hearts in full flow
    }
    SceneFigures f{};
    // 64 bits wide, because a full repaint is 2,527,200 pixels and 850 of them already exceed a
    // 32-bit int.
    long long pixels = 0;
    f.hearts = MedianMs(frames, [&] {
        scene.RunFrame(1.0 / 60);
        finish();
        pixels += scene.LastRedrawnPixels();
    });
    // A fraction from 0 to 1: an average of 1,263,600 repainted pixels a frame gives 0.5, which
    // Report prints as 50.0%.
    f.heartsShare = static_cast<double>(pixels) / frames / (static_cast<double>(W) * H);
    // The ring button restarts the ring's fill (1.5 s) and the bar (0.5 s).
    auto* ringButton = scene.FindElement("Demo/Buttons/RingButton")->GetComponent<engine::Button>();
    int frame = 0;
    f.tweens = MedianMs(frames, [&] {
        // 90 frames of 1/60 s are the ring's 1.5 s, so it is clicked again just as its fill ends
        // and the ring is tweening throughout. The bar moves for only the first 30 frames of each
        // round. The click is part of the timed step.
        if (frame++ % 90 == 0) {
            ringButton->Click();
        }
        scene.RunFrame(1.0 / 60);
        finish();
    });
    f.fullRedraw = MedianMs(frames, [&] {
        // Marks the whole screen for redrawing before every frame; otherwise the scene could
        // repaint just the parts that changed.
        scene.InvalidateAll();
        scene.RunFrame(1.0 / 60);
        finish();
    });
    if (std::getenv("SELVANOR_BENCH_DETAIL") != nullptr) {
        TimingRenderer timing(renderer);
        scene.SetRenderer(&timing);
        // One frame runs before the counters are cleared, so any extra work caused by swapping the
        // renderer stays out of the breakdown.
        scene.RunFrame(1.0 / 60);
        timing.Reset();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            if (i % 90 == 0) {
                ringButton->Click();
            }
            scene.RunFrame(1.0 / 60);
        }
        // Covers the scene's own update work and the wrapper's clock reads too, so it is more than
        // the sum of the printed rows.
        const double total =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        std::printf("where a frame's time goes with the tweens running (%.3f ms a frame in all):\n",
                    total / frames);
        timing.Print(frames);
        // `timing` is destroyed at the end of this block, so the scene must be given back the real
        // renderer first.
        scene.SetRenderer(&renderer);
    }
    return f;
}

void Report(const char* name, double floor, const SceneFigures& f) {
    std::printf("%s: floor (one full-screen texture copy) %.2f ms\n", name, floor);
    std::printf("  median frame, hearts flying:           %6.2f ms = %.2fx floor (repaints %.1f%% "
                "of the screen)\n",
                f.hearts, f.hearts / floor, f.heartsShare * 100);
    std::printf("  median frame, hearts + ring/bar tweens: %6.2f ms = %.2fx floor\n", f.tweens,
                f.tweens / floor);
    std::printf("  full redraw of the whole scene:         %6.2f ms = %.2fx floor\n", f.fullRedraw,
                f.fullRedraw / floor);
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so such an argument, like any value below 5,
    // runs 5 frames.
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 120;
    {
        // The scope destroys the headless backend before the window backend is created.
        auto headless = platform::HeadlessBackend::Create(W, H);
        if (!headless) {
            std::fprintf(stderr, "%s\n", headless.ErrorMessage().c_str());
            return 1;
        }
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(
            SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_XRGB8888));
        const double floor = FloorMs(sdl, frames, false);
        const SceneFigures f = SceneMs((*headless)->Renderer(), frames, [] {});
        Report("software (in memory)", floor, f);
    }
    // A missing display or window skips the accelerated half and still exits with 0, since the
    // software figures are already printed; only a failed headless backend or demo scene is an
    // error.
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf("accelerated: skipped (no display; run under xvfb-run)\n");
        return 0;
    }
    auto window = platform::WindowBackend::Create(W, H, "Selvanor frame benchmark");
    if (!window) {
        std::printf("accelerated: skipped (%s)\n", window.ErrorMessage().c_str());
        return 0;
    }
    platform::SdlRenderer& renderer = (*window)->Renderer();
    SDL_Renderer* sdl = renderer.Native();
    // Remembered because the scene's renderer draws into this target, while the floor below draws
    // straight to the window.
    SDL_Texture* target = renderer.Target();
    // The floor presents to the window, as a frame of the app does.
    SDL_SetRenderTarget(sdl, nullptr);
    const double floor = FloorMs(sdl, frames, true);
    // Must come before SceneMs, or the scene's drawing would go to the window instead of the
    // renderer's own target.
    SDL_SetRenderTarget(sdl, target);
    const SceneFigures f = SceneMs(renderer, frames, [] {});
    Report(("accelerated (" + (*window)->RendererName() + ")").c_str(), floor, f);
    return 0;
}
