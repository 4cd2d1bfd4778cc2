/*
 * Holds a label's settings and turns them into what the renderer needs. A setter stores a value
 * and calls Changed() only when it really differs, so repeating a setting costs nothing. Drawing
 * derives a pixel style from the fields and the element's vertical scale; DrawBounds and Draw use
 * the same scale, so the margin always equals the style's overflow.
 */
#include "engine/Text.h"

#include "engine/Element.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        Changed();
    }
}
void Text::SetFontSize(float size) {
    if (size != _fontSize) {
        _fontSize = size;
        Changed();
    }
}
void Text::SetBold(bool bold) {
    if (bold != _bold) {
        _bold = bold;
        Changed();
    }
}
void Text::SetAlignment(TextAnchor alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        Changed();
    }
}
void Text::SetWrap(bool wrap) {
    if (wrap != _wrap) {
        _wrap = wrap;
        Changed();
    }
}

std::string Text::DisplayText() const {
    std::string out = _text;
    std::replace(out.begin(), out.end(), '\v', '\n');
    return out;
}

TextStyle Text::StyleFor(float pixelsPerUnit) const {
    TextStyle style;
    // At least one pixel, even when the scale is 0.
    style.pixelSize = std::max(1.0f, _fontSize * pixelsPerUnit);
    style.bold = _bold;
    const int a = static_cast<int>(_alignment);
    // The anchors are numbered row by row: MiddleRight is 5, so 5 % 3 = 2 is the column and 5 / 3
    // = 1 the row. Reordering TextAnchor would break this.
    style.horizontal = static_cast<HorizontalAlign>(a % 3);
    style.vertical = static_cast<VerticalAlign>(a / 3);
    style.wrap = _wrap;
    style.overflow = std::ceil(style.pixelSize / 3.0f);
    return style;
}

Rect Text::DrawBounds(int screenHeight) const {
    const Element& e = GetElement();
    const Rect r = e.ScreenRect(screenHeight);
    // A mirrored element has a negative scale, hence the absolute value.
    const float m = StyleFor(std::abs(e.LossyScale().y)).overflow;
    return {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m};
}

void Text::Draw(Renderer& renderer, int screenHeight) const {
    if (_text.empty() || DrawColor().a <= 0.0f) {
        return;
    }
    const Element& e = GetElement();
    renderer.DrawText(DisplayText(), e.ScreenRect(screenHeight),
                      StyleFor(std::abs(e.LossyScale().y)), DrawColor());
}

} // namespace engine
