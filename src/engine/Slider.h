#pragma once
// A horizontal bar filled from the left in proportion to its value between min and max. It draws
// its track in the graphic's colour and the filled part in FillColor (or a fill sprite).

#include "engine/Graphic.h"

#include <memory>

namespace engine {

class Slider : public Graphic {
public:
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    float Value() const { return _value; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    // Clamped to min..max.
    void SetValue(float v);
    // 0..1 between min and max.
    float NormalizedValue() const;

    Color FillColor() const { return _fillColor; }
    void SetFillColor(Color c);
    void SetFillSprite(std::shared_ptr<const Sprite> sprite);
    void SetTrackSprite(std::shared_ptr<const Sprite> sprite);

    void Draw(Renderer& renderer, int screenHeight) const override;

private:
    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    Color _fillColor{1, 1, 1, 1};
    std::shared_ptr<const Sprite> _fillSprite;
    std::shared_ptr<const Sprite> _trackSprite;
};

} // namespace engine
