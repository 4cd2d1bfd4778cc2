#pragma once
// A picture widget: a sprite tinted by the graphic's colour, optionally filled radially (a pie
// that grows clockwise from the top as the fill amount goes from 0 to 1). Without a sprite it
// draws a plain rectangle of its colour.

#include "engine/Graphic.h"

#include <memory>
#include <vector>

namespace engine {

enum class FillMethod { None, Radial360 };
enum class FillOrigin { Top, Right, Bottom, Left };

class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    // nullptr removes the sprite.
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _clockwise; }
    void SetFillClockwise(bool clockwise);
    FillOrigin GetFillOrigin() const { return _origin; }
    void SetFillOrigin(FillOrigin origin);

    void Draw(Renderer& renderer, int screenHeight) const override;
    bool Opaque(Renderer& renderer, int screenHeight) const override;

    // The triangles of a radial fill of `area` (renderer space), exact at the rectangle's
    // corners. Empty for a fill of 0.
    static std::vector<Vertex> RadialFillTriangles(const Rect& area, float amount,
                                                   FillOrigin origin, bool clockwise, Color color);

private:
    std::shared_ptr<const Sprite> _sprite;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    bool _clockwise = true;
    FillOrigin _origin = FillOrigin::Top;
};

} // namespace engine
