#pragma once
// Gives one short medium-impact haptic pulse when the user changes the forecast day or the
// selected sign. One per scene (the scene owns it, so nothing global survives between scenes);
// on by default, not stored.

#include "engine/Component.h"

namespace engine {
class Haptics;
}

namespace selvanor {

class VibrationManager {
public:
    explicit VibrationManager(engine::Haptics& haptics) : _haptics(&haptics) {}

    bool IsVibroOn() const { return _isVibroOn; }
    void EnableVibro(bool isEnable) { _isVibroOn = isEnable; }
    // One pulse when on. A failing haptics device never reaches the caller.
    void StartVibration();

private:
    engine::Haptics* _haptics;
    bool _isVibroOn = true;
};

// Lets a scene control ask for the same pulse.
class VibrationController : public engine::Component {
public:
    explicit VibrationController(VibrationManager& vibrationManager)
        : _vibrationManager(&vibrationManager) {}
    void StartVibration() { _vibrationManager->StartVibration(); }

private:
    VibrationManager* _vibrationManager;
};

} // namespace selvanor
