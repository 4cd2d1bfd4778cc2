/*
 * Owns the surface, the SDL renderer that draws into it and the SdlRenderer built on both; callers
 * get an instance from Create and draw through Renderer().
 */
#pragma once
// Rendering into memory with SDL's software renderer: no display needed, any size.

#include "engine/Result.h"
#include "platform/SdlRenderer.h"

#include <memory>

namespace platform {

class HeadlessBackend {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 2340;

    static engine::Result<std::unique_ptr<HeadlessBackend>> Create(int width, int height);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Set in each backend that Create returns; the reference is valid only while the backend
    // lives.
    SdlRenderer& Renderer() { return *_renderer; }

private:
    HeadlessBackend() = default;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    bool _ttf = false;
};

} // namespace platform
