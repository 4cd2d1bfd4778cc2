#pragma once
// A looping pulse of its element's scale while enabled, for decorations that breathe. Switching
// it off stops the animation and restores the element's scale.

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {

class Animator : public Component {
public:
    float Amplitude = 0.05f; // scale change at the peak
    float Period = 2.0f;     // seconds per pulse

    // Whether it is animating now (the frame loop keeps running meanwhile).
    bool Animating() const { return IsActive() && Amplitude != 0.0f && Period > 0.0f; }

protected:
    void OnShown() override;
    void OnHidden() override;
    void Update(float dt) override;

private:
    Vec3 _baseScale{1, 1, 1};
    float _time = 0.0f;
};

} // namespace engine
