#pragma once
// Base of every widget that draws: a colour (RGBA floats) and the drawing hooks the scene calls.
// Graphics are drawn in scene order (parents before children, siblings in order), so later ones
// are on top; a graphic whose element is hidden, or which is switched off, draws nothing.

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.a; }
    // Changes only alpha, keeping red, green and blue.
    void SetAlpha(float alpha);
    // A multiplier applied when drawing, on top of the colour: a button's pressed, hover and
    // disabled looks use it, so themes and fades that set the colour keep working.
    Color Tint() const { return _tint; }
    void SetTint(Color tint);
    // The colour the graphic is drawn with: its colour times the tint.
    Color DrawColor() const {
        return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
    }

    // Whether touches that land on this graphic stop at it (buttons and scroll views find their
    // target through the topmost raycast target).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // Called by the scene's draw step. `screenHeight` converts world to renderer space.
    virtual void Draw(Renderer& renderer, int screenHeight) const = 0;
    // Where Draw may paint, in renderer pixels; by default the element's rectangle.
    virtual Rect DrawBounds(int screenHeight) const;
    // The same as one or more smaller rectangles, so a change repaints only them (a particle
    // effect gives one per particle). By default the single DrawBounds.
    virtual void AppendDrawAreas(int screenHeight, std::vector<Rect>& out) const {
        out.push_back(DrawBounds(screenHeight));
    }
    // Whether Draw paints every pixel of DrawBounds opaquely (what lies beneath is then hidden).
    virtual bool Opaque(Renderer& renderer, int screenHeight) const { return false; }
    // Changes whenever something drawn changes apart from the element's rectangle.
    std::uint64_t Version() const { return _version; }

protected:
    void Changed();

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    std::uint64_t _version = 1;
};

} // namespace engine
