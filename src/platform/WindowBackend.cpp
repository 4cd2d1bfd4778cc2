#include "platform/WindowBackend.h"

#include "platform/SpriteDecoder.h"

#include <SDL_syswm.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

// Whether an accelerated renderer draws through a software rasterizer (Mesa's llvmpipe or
// softpipe: a virtual machine, Xvfb, a desktop without a GPU driver). SDL's own software renderer
// then draws the same pictures without a shader compiler in the process, which costs tens of
// megabytes resident.
bool RasterizesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        SDL_strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int glRenderer = 0x1F01; // GL_RENDERER
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(glRenderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos ||
           text.find("softpipe") != std::string::npos ||
           text.find("Software Rasterizer") != std::string::npos;
}

// Whether the window is on an X server that offers no direct rendering (neither DRI3 nor DRI2:
// Xvfb, a remote display), where GL can only rasterize in software. Asked before any GL is
// loaded, through the X library SDL has loaded already.
bool OnX11WithoutDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr) {
        return false;
    }
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = true;
    if (query != nullptr) {
        int opcode = 0, event = 0, error = 0;
        direct = query(wm.info.x11.display, "DRI3", &opcode, &event, &error) != 0 ||
                 query(wm.info.x11.display, "DRI2", &opcode, &event, &error) != 0;
    }
    SDL_UnloadObject(x11);
    return !direct;
}

} // namespace

engine::IntRect WindowBackend::FitToDisplay(engine::IntRect usable) {
    const double aspect = static_cast<double>(DefaultWidth) / DefaultHeight;
    int h = DefaultHeight;
    if (usable.height > 0) {
        h = std::min(h, static_cast<int>(usable.height * 0.9));
    }
    int w = static_cast<int>(std::lround(h * aspect));
    if (usable.width > 0 && w > usable.width * 0.9) {
        w = static_cast<int>(usable.width * 0.9);
        h = static_cast<int>(std::lround(w / aspect));
    }
    w = std::max(w, MinimumWidth);
    h = std::max(h, MinimumHeight);
    const int x = usable.x + std::max(0, (usable.width - w) / 2);
    const int y = usable.y + std::max(0, (usable.height - h) / 2);
    return {x, y, w, h};
}

engine::Result<std::unique_ptr<WindowBackend>> WindowBackend::Create(std::optional<int> width,
                                                                     std::optional<int> height,
                                                                     const std::string& title,
                                                                     bool software) {
    std::unique_ptr<WindowBackend> w(new WindowBackend());
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL falls back to its invisible offscreen driver and the app would run
    // with no window at all; a driver the user names explicitly (kmsdrm on a console) is theirs.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked != nullptr && *asked != '\0';
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v != nullptr && *v != '\0';
    };
    const char* noDisplay = "no display for a window (set DISPLAY, or run with --headless)";
    if (!driverAsked && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        return engine::Error{noDisplay};
    }
    if (!driverAsked) {
        // Only the display systems that are there, so a missing one is not probed noisily.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, set("WAYLAND_DISPLAY") && set("DISPLAY") ? "wayland,x11"
                                          : set("WAYLAND_DISPLAY")                 ? "wayland"
                                                                                   : "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return engine::Error{std::string("cannot open a window (no display?): ") + SDL_GetError()};
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverAsked && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return engine::Error{noDisplay};
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return engine::Error{std::string("cannot start SDL_ttf: ") + TTF_GetError()};
    }
    w->_ttf = true;
    engine::IntRect place{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                          static_cast<int>(SDL_WINDOWPOS_CENTERED), width.value_or(DefaultWidth),
                          height.value_or(DefaultHeight)};
    if (!width && !height) {
        // A laptop screen is often lower than the phone window: fit it, whole and centred.
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            place = FitToDisplay({usable.x, usable.y, usable.w, usable.h});
        }
    }
    w->_window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height,
                                  SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (w->_window == nullptr) {
        return engine::Error{std::string("cannot open a window: ") + SDL_GetError()};
    }
    SDL_SetWindowMinimumSize(w->_window, std::min(MinimumWidth, place.width),
                             std::min(MinimumHeight, place.height));
    if (!software && !OnX11WithoutDirectRendering(w->_window)) {
        w->_sdlRenderer = SDL_CreateRenderer(w->_window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (w->_sdlRenderer != nullptr && RasterizesInSoftware(w->_sdlRenderer)) {
            SDL_DestroyRenderer(w->_sdlRenderer);
            w->_sdlRenderer = nullptr;
        }
    }
    if (w->_sdlRenderer == nullptr) {
        // Straight into the window's own pixels, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->_sdlRenderer = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (w->_sdlRenderer == nullptr) {
        return engine::Error{std::string("cannot create a renderer: ") + SDL_GetError()};
    }
    w->_raiseEvent = SDL_RegisterEvents(1);
    if (!w->RecreateTarget()) {
        return engine::Error{std::string("cannot create the frame texture: ") + SDL_GetError()};
    }
    return w;
}

WindowBackend::~WindowBackend() {
    _renderer.reset();
    if (_target != nullptr) {
        SDL_DestroyTexture(_target);
    }
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    if (_ttf) {
        TTF_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowBackend::RecreateTarget() {
    // The window's size in pixels (high-DPI aware). The renderer's output size would answer the
    // size of the frame texture while it is the render target, and the picture would stretch.
    SDL_Texture* current = SDL_GetRenderTarget(_sdlRenderer);
    SDL_SetRenderTarget(_sdlRenderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    SDL_SetRenderTarget(_sdlRenderer, current);
    SDL_Texture* target =
        SDL_CreateTexture(_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) {
        return false;
    }
    if (_renderer) {
        _renderer->SetTarget(target, w, h);
    } else {
        _renderer = std::make_unique<SdlRenderer>(_sdlRenderer, target, w, h);
    }
    if (_target != nullptr) {
        SDL_DestroyTexture(_target);
    }
    _target = target;
    _width = w;
    _height = h;
    return true;
}

bool WindowBackend::SetIcon(const std::string& pngFile) {
    auto icon = DecodeSprite(pngFile);
    if (!icon) {
        return false;
    }
    SDL_SetWindowIcon(_window, (*icon)->Surface());
    return true;
}

void WindowBackend::RequestRaise() {
    if (_raiseEvent == static_cast<std::uint32_t>(-1) || _raiseEvent == 0) {
        return;
    }
    SDL_Event event{};
    event.type = _raiseEvent;
    SDL_PushEvent(&event);
}

void WindowBackend::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_window, title.c_str());
}

std::string WindowBackend::RendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_sdlRenderer, &info);
    return info.name ? info.name : "unknown";
}

void WindowBackend::HandleEvent(const SDL_Event& e, engine::Input& input, bool& resized,
                                bool& open) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const float sx = static_cast<float>(_width) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(_height) / static_cast<float>(std::max(wh, 1));
    // Screen pixels with y up.
    auto mouse = [&](int x, int y) {
        return engine::Vec2{x * sx, static_cast<float>(_height) - y * sy};
    };
    auto finger = [&](float x, float y) {
        return engine::Vec2{x * _width, static_cast<float>(_height) - y * _height};
    };
    switch (e.type) {
    case SDL_QUIT:
        open = false;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            RecreateTarget();
            resized = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            resized = true; // the window's picture was lost: redraw everything
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
            input.Hover(std::nullopt);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            input.PointerDown(0, mouse(e.button.x, e.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            input.PointerUp(0, mouse(e.button.x, e.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        if ((e.motion.state & SDL_BUTTON_LMASK) != 0) {
            input.PointerMove(0, mouse(e.motion.x, e.motion.y));
        } else {
            input.Hover(mouse(e.motion.x, e.motion.y));
        }
        break;
    case SDL_KEYDOWN:
        // Held keys do not repeat: one press is one step, as a tap is.
        if (e.key.repeat == 0) {
            input.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
        }
        break;
    case SDL_TEXTINPUT:
        input.TextInput(e.text.text);
        break;
    case SDL_MOUSEWHEEL: {
        // Over the mouse pointer; a "flipped" wheel reports the other way round.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float notches = static_cast<float>(
            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        if (notches != 0.0f) {
            input.Wheel(mouse(x, y), notches);
        }
        break;
    }
    case SDL_FINGERDOWN:
        input.PointerDown(static_cast<std::int64_t>(e.tfinger.fingerId) + 1,
                          finger(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        input.PointerMove(static_cast<std::int64_t>(e.tfinger.fingerId) + 1,
                          finger(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        input.PointerUp(static_cast<std::int64_t>(e.tfinger.fingerId) + 1,
                        finger(e.tfinger.x, e.tfinger.y));
        break;
    default:
        if (e.type == _raiseEvent && _raiseEvent != 0) {
            SDL_RestoreWindow(_window);
            SDL_RaiseWindow(_window);
        }
        break;
    }
}

bool WindowBackend::PumpEvents(engine::Input& input, bool& resized) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e, input, resized, open);
    }
    return open;
}

void WindowBackend::WaitForEvent(int timeoutMs) {
    if (timeoutMs < 0) {
        SDL_WaitEvent(nullptr);
    } else {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
    }
}

} // namespace platform
