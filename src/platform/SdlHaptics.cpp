/*
 * Gives a short rumble on the first device found that can do it. The first Pulse runs Open, which
 * settles on a controller or, failing that, a haptic device; later pulses reuse that choice, and
 * the destructor releases it.
 */
#include "platform/SdlHaptics.h"

namespace platform {
namespace {
constexpr Uint32 PulseMs = 40;
// About half of the 16-bit range, to match the 0.5 used for a haptic device.
constexpr Uint16 MediumStrength = 0x8000;
} // namespace

SdlHaptics::~SdlHaptics() {
    // Devices are closed before the subsystems they belong to.
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
    }
    if (_haptic != nullptr) {
        SDL_HapticClose(_haptic);
    }
    if (_subsystems) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    }
}

void SdlHaptics::Open() {
    // Set before anything can fail, so a fruitless search is not repeated at every pulse.
    _looked = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        return; // no haptics on this machine: pulses do nothing
    }
    _subsystems = true;
    for (int i = 0; i < SDL_NumJoysticks() && _controller == nullptr; ++i) {
        if (SDL_IsGameController(i)) {
            _controller = SDL_GameControllerOpen(i);
            if (_controller != nullptr && !SDL_GameControllerHasRumble(_controller)) {
                SDL_GameControllerClose(_controller);
                _controller = nullptr;
            }
        }
    }
    if (_controller == nullptr && SDL_NumHaptics() > 0) {
        _haptic = SDL_HapticOpen(0);
        // Rumble must be initialised before SDL_HapticRumblePlay can be used.
        if (_haptic != nullptr && SDL_HapticRumbleInit(_haptic) != 0) {
            SDL_HapticClose(_haptic);
            _haptic = nullptr;
        }
    }
}

void SdlHaptics::Pulse() {
    if (!_looked) {
        Open();
    }
    if (_controller != nullptr) {
        SDL_GameControllerRumble(_controller, MediumStrength, MediumStrength, PulseMs);
    } else if (_haptic != nullptr) {
        SDL_HapticRumblePlay(_haptic, 0.5f, PulseMs);
    }
}

} // namespace platform
