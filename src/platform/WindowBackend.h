#pragma once
// An SDL window with phone proportions and an accelerated renderer (software when no accelerated
// one can be made). Mouse left button is touch 0; finger events are touches of their own.
// Keys arrive by their SDL names and typed text as UTF-8 (engine::Input); closing the window
// quits. Frames are drawn into a target texture that keeps the picture, so only changes are
// redrawn.

#include "engine/Input.h"
#include "engine/Result.h"
#include "platform/SdlRenderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class WindowBackend {
public:
    // Default window size: phone proportions (1080 x 2340 scaled down to fit a desktop), made
    // smaller where the display's usable area is lower (see FitToDisplay).
    static constexpr int DefaultWidth = 432;
    static constexpr int DefaultHeight = 936;
    // Below this the phone column's text gets too small to read.
    static constexpr int MinimumWidth = 300;
    static constexpr int MinimumHeight = 520;

    // The window's first size: the default at most, at most 90% of the usable area's height (and
    // width) with phone proportions, never below the minimum.
    static engine::IntRect FitToDisplay(engine::IntRect usable);

    // Without a size the window fits the display (FitToDisplay) and is centred in its usable
    // area. The window can be resized; `software` forces SDL's software renderer.
    static engine::Result<std::unique_ptr<WindowBackend>> Create(std::optional<int> width,
                                                                 std::optional<int> height,
                                                                 const std::string& title,
                                                                 bool software = false);
    // The window's icon, from a PNG file; false (and the window keeps none) when it cannot be read.
    bool SetIcon(const std::string& pngFile);
    void SetTitle(const std::string& title);
    // Brings the window to the front at the next event pump; safe from any thread.
    void RequestRaise();
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    SdlRenderer& Renderer() { return *_renderer; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // "opengl", "software", ...
    std::string RendererName() const;

    // Feeds pending events to `input`; returns false once the window is closed. Sets `resized`
    // when the frame size changed.
    bool PumpEvents(engine::Input& input, bool& resized);
    // Sleeps until an event arrives or `timeoutMs` passes (-1: no limit).
    void WaitForEvent(int timeoutMs);

private:
    WindowBackend() = default;
    void HandleEvent(const SDL_Event& event, engine::Input& input, bool& resized, bool& open);
    bool RecreateTarget();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    SDL_Texture* _target = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    int _width = 0, _height = 0;
    bool _ttf = false;
    std::uint32_t _raiseEvent = 0;
};

} // namespace platform
