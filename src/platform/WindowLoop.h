#pragma once
// The frame loop of a window: frames at the scene's target rate while anything is pending, and
// sleep in the event queue (no redraw, no busy waiting) while nothing is.

#include "engine/Scene.h"
#include "platform/WindowBackend.h"

#include <functional>

namespace platform {

struct WindowLoopStats {
    std::uint64_t frames = 0;
    std::uint64_t drawnFrames = 0;
};

// Runs until the window is closed or `keepRunning` returns false (checked every iteration).
// `onIdle` is called each time the loop goes to sleep.
WindowLoopStats RunWindowLoop(engine::Scene& scene, WindowBackend& window,
                              const std::function<bool()>& keepRunning = {},
                              const std::function<void(const WindowLoopStats&)>& onIdle = {});

} // namespace platform
