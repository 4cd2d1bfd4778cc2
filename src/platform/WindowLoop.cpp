#include "platform/WindowLoop.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {

WindowLoopStats RunWindowLoop(engine::Scene& scene, WindowBackend& window,
                              const std::function<bool()>& keepRunning,
                              const std::function<void(const WindowLoopStats&)>& onIdle) {
    WindowLoopStats stats;
    scene.SetScreenSize(window.Width(), window.Height());
    scene.SetRenderer(&window.Renderer());
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool idle = false;
    std::uint64_t titleVersion = 0;
    for (;;) {
        if (scene.TitleVersion() != titleVersion) {
            titleVersion = scene.TitleVersion();
            window.SetTitle(scene.Title());
        }
        bool resized = false;
        if (!window.PumpEvents(scene.GetInput(), resized)) {
            break;
        }
        if (keepRunning && !keepRunning()) {
            break;
        }
        if (resized) {
            scene.SetScreenSize(window.Width(), window.Height());
            scene.InvalidateAll();
        }
        if (!scene.NeedsFrame()) {
            // Sleep until an event, or until a routine that waits for seconds falls due.
            int timeout = -1;
            if (auto due = scene.NextWakeTime()) {
                const double now =
                    scene.Time() +
                    static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
                timeout = std::max(0, static_cast<int>(std::ceil((*due - now) * 1000.0)));
            }
            if (timeout != 0) {
                if (onIdle && !idle) {
                    stats.drawnFrames = scene.DrawnFrameCount();
                    onIdle(stats);
                }
                idle = true;
                window.WaitForEvent(timeout);
                continue; // handle whatever woke us before deciding on a frame
            }
        }
        idle = false;
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        // Real elapsed time, also after a sleep, so waits in seconds follow the wall clock (the
        // scene caps the fixed steps a long frame may ask for).
        scene.RunFrame(dt);
        ++stats.frames;
        // Pace to the target frame rate.
        const int fps = scene.TargetFrameRate() > 0 ? scene.TargetFrameRate() : 60;
        const double frameTime = 1.0 / fps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < frameTime && scene.NeedsFrame()) {
            SDL_Delay(static_cast<Uint32>((frameTime - spent) * 1000.0));
        }
    }
    stats.drawnFrames = scene.DrawnFrameCount();
    return stats;
}

} // namespace platform
