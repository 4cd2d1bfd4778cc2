/*
 * Finds the slider on its own element and tweens it to each requested value over the configured
 * duration.
 */
#include "pages/compatibility_result/AnimatedSlider.h"

#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Tween.h"

namespace selvanor {

void AnimatedSlider::SetUp() {
    _progressBar = GetComponent<engine::Slider>();
    if (_progressBar == nullptr) {
        engine::LogLine("selvanor: an animated bar has no slider on " + GetElement().Path());
    }
}

void AnimatedSlider::AnimProgressBar(float barEndValue) {
    // Looked up again so a call made before SetUp still works; with no slider nothing happens.
    if (_progressBar == nullptr) {
        _progressBar = GetComponent<engine::Slider>();
    }
    if (_progressBar != nullptr) {
        engine::DoValue(*_progressBar, barEndValue, _durationTime);
    }
}

} // namespace selvanor
