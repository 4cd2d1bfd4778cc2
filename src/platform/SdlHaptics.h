#pragma once
// Haptics through SDL: a game controller's rumble or an SDL haptic device when one is present,
// otherwise nothing. The devices are looked for at the first pulse, so start-up pays nothing.

#include "engine/Haptics.h"

#include <SDL.h>

namespace platform {

class SdlHaptics : public engine::Haptics {
public:
    SdlHaptics() = default;
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;
    void Pulse() override;

private:
    void Open();
    bool _looked = false;
    bool _subsystems = false;
    SDL_GameController* _controller = nullptr;
    SDL_Haptic* _haptic = nullptr;
};

} // namespace platform
