/*
 * Builds an off-screen drawing stack in order: SDL_ttf, a surface in memory, a software renderer
 * on that surface, then the SdlRenderer around them. The destructor takes it down in reverse.
 */
#include "platform/HeadlessBackend.h"

#include <string>

namespace platform {

engine::Result<std::unique_ptr<HeadlessBackend>> HeadlessBackend::Create(int width, int height) {
    // Both sides must be 1 to 16384; a 0x100 screen is refused before anything is created.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return engine::Error{"screen size " + std::to_string(width) + "x" + std::to_string(height) +
                             " is out of range"};
    }
    // From here each early return runs the destructor, whose checks skip whatever was not made
    // yet.
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return engine::Error{std::string("cannot start SDL_ttf: ") + TTF_GetError()};
    }
    backend->_ttf = true;
    backend->_surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (backend->_surface == nullptr) {
        return engine::Error{std::string("cannot create the frame in memory: ") + SDL_GetError()};
    }
    backend->_sdlRenderer = SDL_CreateSoftwareRenderer(backend->_surface);
    if (backend->_sdlRenderer == nullptr) {
        return engine::Error{std::string("cannot create the software renderer: ") + SDL_GetError()};
    }
    backend->_renderer = std::make_unique<SdlRenderer>(backend->_sdlRenderer, nullptr, width,
                                                       height, backend->_surface);
    return backend;
}

HeadlessBackend::~HeadlessBackend() {
    // The wrapper goes first because it was given the renderer and surface freed below.
    _renderer.reset();
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
    }
    if (_ttf) {
        TTF_Quit();
    }
}

} // namespace platform
