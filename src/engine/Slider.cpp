/*
 * Keeps a value within a range and draws it as a track with a filled part over it. Setters that
 * alter what is drawn report it through Changed(), and Draw derives the filled width from the
 * value each time.
 */
#include "engine/Slider.h"

#include "engine/Element.h"

#include <algorithm>

namespace engine {

void Slider::SetMinValue(float v) {
    _min = v;
    // Pulls the value into the new range. Changed() follows regardless, because the filled share
    // moves even when the value does not.
    SetValue(_value);
    Changed();
}
void Slider::SetMaxValue(float v) {
    _max = v;
    SetValue(_value);
    Changed();
}
void Slider::SetValue(float v) {
    // std::clamp requires min <= max, so a reversed range yields the minimum.
    v = _max >= _min ? std::clamp(v, _min, _max) : _min;
    if (v != _value) {
        _value = v;
        Changed();
    }
}
float Slider::NormalizedValue() const {
    // An empty range counts as 0, avoiding a division by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}
void Slider::SetFillColor(Color c) {
    if (!(c == _fillColor)) {
        _fillColor = c;
        Changed();
    }
}
void Slider::SetFillSprite(std::shared_ptr<const Sprite> sprite) {
    _fillSprite = std::move(sprite);
    Changed();
}
void Slider::SetTrackSprite(std::shared_ptr<const Sprite> sprite) {
    _trackSprite = std::move(sprite);
    Changed();
}

void Slider::Draw(Renderer& renderer, int screenHeight) const {
    const Rect area = GetElement().ScreenRect(screenHeight);
    if (DrawColor().a > 0.0f) {
        if (_trackSprite) {
            renderer.DrawImage(*_trackSprite, area, DrawColor());
        } else {
            renderer.FillRect(area, DrawColor());
        }
    }
    // A value of 5 in 0..20 fills the left quarter.
    const Rect filled{area.x, area.y, area.width * NormalizedValue(), area.height};
    if (!filled.Empty() && _fillColor.a > 0.0f) {
        if (_fillSprite) {
            renderer.DrawImage(*_fillSprite, filled, _fillColor);
        } else {
            renderer.FillRect(filled, _fillColor);
        }
    }
}

} // namespace engine
