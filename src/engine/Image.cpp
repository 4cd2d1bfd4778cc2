/*
 * Draws a sprite or a plain rectangle, whole or as a pie-shaped part. The setters call Changed
 * only when a value really differs, so setting the same value again does not count as a change.
 * Draw sends a partial radial fill to RadialFillTriangles and hands the resulting triangles to the
 * renderer; everything else is painted as one rectangle. Opaque follows the same choice, so the
 * two must be changed together.
 */
#include "engine/Image.h"

#include "engine/Element.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    // Compares pointers, not pictures: another object with the same content still counts as a
    // change.
    if (sprite != _sprite) {
        _sprite = std::move(sprite);
        Changed();
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (method != _fillMethod) {
        _fillMethod = method;
        Changed();
    }
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a full image changes nothing.
    if (amount != _fillAmount) {
        _fillAmount = amount;
        Changed();
    }
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise != _clockwise) {
        _clockwise = clockwise;
        Changed();
    }
}

void Image::SetFillOrigin(FillOrigin origin) {
    if (origin != _origin) {
        _origin = origin;
        Changed();
    }
}

// Builds a fan of triangles around the centre, cut at each corner the sweep passes. A square
// filled to 0.25 clockwise from the top has the angles 0, 45 and 90 degrees, which gives two
// triangles meeting at the top right corner.
std::vector<Vertex> Image::RadialFillTriangles(const Rect& area, float amount, FillOrigin origin,
                                               bool clockwise, Color color) {
    std::vector<Vertex> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || area.Empty()) {
        return out;
    }
    constexpr double twoPi = 2.0 * std::numbers::pi;
    const double hw = area.width * 0.5, hh = area.height * 0.5;
    const double cx = area.x + hw, cy = area.y + hh;
    // Angles are measured clockwise on screen from straight up (renderer y grows down).
    const double start = static_cast<int>(origin) * (std::numbers::pi / 2.0);
    const double sign = clockwise ? 1.0 : -1.0;
    const double sweep = amount * twoPi;
    auto point = [&](double phi) {
        const double theta = start + sign * phi;
        const double dx = std::sin(theta), dy = -std::cos(theta);
        // Distance along the ray to the left or right side, and below to the top or bottom; the
        // nearer one is the border. A ray parallel to a side gets a huge distance, so the other
        // wins.
        const double tx = std::abs(dx) > 1e-12 ? hw / std::abs(dx) : 1e300;
        const double ty = std::abs(dy) > 1e-12 ? hh / std::abs(dy) : 1e300;
        const double t = std::min(tx, ty);
        return Vec2{static_cast<float>(cx + dx * t), static_cast<float>(cy + dy * t)};
    };
    std::vector<double> phis{0.0};
    const double corner = std::atan2(hw, hh);
    for (double c :
         {corner, std::numbers::pi - corner, std::numbers::pi + corner, twoPi - corner}) {
        // Turns a corner's screen angle into its distance along the sweep. Clockwise from the
        // right (90 degrees), the corner at 45 gives -45, which wraps to 315.
        double phi = std::fmod(sign * (c - start), twoPi);
        if (phi < 0) {
            phi += twoPi;
        }
        // A corner lying on the start or end edge is left out, as it would add a triangle without
        // area.
        if (phi > 1e-9 && phi < sweep - 1e-9) {
            phis.push_back(phi);
        }
    }
    std::sort(phis.begin(), phis.end());
    phis.push_back(sweep);
    auto vertex = [&](Vec2 p) {
        // Texture coordinates span the whole area, so a partial fill uncovers the picture instead
        // of squeezing it.
        return Vertex{p, color, {(p.x - area.x) / area.width, (p.y - area.y) / area.height}};
    };
    const Vec2 center{static_cast<float>(cx), static_cast<float>(cy)};
    for (std::size_t i = 0; i + 1 < phis.size(); ++i) {
        out.push_back(vertex(center));
        out.push_back(vertex(point(phis[i])));
        out.push_back(vertex(point(phis[i + 1])));
    }
    return out;
}

bool Image::Opaque(Renderer& renderer, int screenHeight) const {
    const Color color = DrawColor();
    const float alpha = color.a;
    if (alpha <= 0.0f) {
        return false; // not drawn at all
    }
    // The renderer is asked even when the colour alone answers: the question tells it which
    // pictures the frame is about to draw, and how, so it can load them side by side.
    const bool picture =
        !_sprite || renderer.IsOpaque(*_sprite, GetElement().ScreenRect(screenHeight), color);
    return picture && alpha >= 1.0f && (_fillMethod == FillMethod::None || _fillAmount >= 1.0f);
}

void Image::Draw(Renderer& renderer, int screenHeight) const {
    const Rect area = GetElement().ScreenRect(screenHeight);
    const Color color = DrawColor();
    if (color.a <= 0.0f || area.Empty()) {
        return;
    }
    // A full radial fill skips the triangles and is painted as a rectangle below.
    if (_fillMethod == FillMethod::Radial360 && _fillAmount < 1.0f) {
        const auto triangles = RadialFillTriangles(area, _fillAmount, _origin, _clockwise, color);
        if (!triangles.empty()) {
            renderer.DrawRadialFill(_sprite.get(), area, color, _fillAmount,
                                    static_cast<int>(_origin), _clockwise, triangles);
        }
        return;
    }
    if (_sprite) {
        renderer.DrawImage(*_sprite, area, color);
    } else {
        renderer.FillRect(area, color);
    }
}

} // namespace engine
