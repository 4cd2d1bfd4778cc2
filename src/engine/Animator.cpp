/*
 * Swings the element's scale along a raised cosine, between the scale captured when shown and (1 +
 * Amplitude) times it.
 */
#include "engine/Animator.h"

#include "engine/Element.h"

#include <cmath>
#include <numbers>

namespace engine {

void Animator::OnShown() {
    _baseScale = GetElement().LocalScale();
    _time = 0.0f;
}

void Animator::OnHidden() {
    GetElement().SetLocalScale(_baseScale);
}

void Animator::Update(float dt) {
    if (Period <= 0.0f) {
        return;
    }
    _time = std::fmod(_time + dt, Period);
    // With Amplitude 0.05 and Period 2, k is 1 at time 0 and 1.05 at 1 s.
    const float k = 1.0f + Amplitude * 0.5f *
                               (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * _time / Period));
    GetElement().SetLocalScale({_baseScale.x * k, _baseScale.y * k, _baseScale.z});
}

} // namespace engine
