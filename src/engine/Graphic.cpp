/*
 * Holds a graphic's colour and tint; a setter given a different value raises the version and
 * requests a redraw.
 */
#include "engine/Graphic.h"

#include "engine/Element.h"

namespace engine {

void Graphic::SetColor(Color color) {
    if (!(color == _color)) {
        _color = color;
        Changed();
    }
}

// Goes through SetColor, so an unchanged alpha costs no redraw.
void Graphic::SetAlpha(float alpha) {
    Color c = _color;
    c.a = alpha;
    SetColor(c);
}

void Graphic::SetTint(Color tint) {
    if (!(tint == _tint)) {
        _tint = tint;
        Changed();
    }
}

Rect Graphic::DrawBounds(int screenHeight) const {
    return GetElement().ScreenRect(screenHeight);
}

void Graphic::Changed() {
    ++_version;
    RequestRedraw();
}

} // namespace engine
