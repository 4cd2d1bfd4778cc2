#pragma once
// Animates one percentage bar of the compatibility result: the slider on the same element runs
// from where it stands to its new value.

#include "engine/Component.h"

namespace engine {
class Slider;
}

namespace selvanor {

class AnimatedSlider : public engine::Component {
public:
    explicit AnimatedSlider(float durationTime = 0.5f) : _durationTime(durationTime) {}

    void AnimProgressBar(float barEndValue);

    engine::Slider* ProgressBar() const { return _progressBar; }
    float DurationTime() const { return _durationTime; }

protected:
    void SetUp() override;

private:
    float _durationTime;
    engine::Slider* _progressBar = nullptr;
};

} // namespace selvanor
