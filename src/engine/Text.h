#pragma once
// A text label: UTF-8 text, a font size in layout units, bold or normal, colour, alignment and
// wrapping. A vertical tab ('\v') breaks the line like '\n'. The font is the scene's (a family
// with Cyrillic, DejaVu Sans by default).

#include "engine/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);

    // Authored tags that app code may read: the label's text role number (-1 when none) and a
    // caption key for translated captions (empty when none). The engine does not interpret them.
    int Role() const { return _role; }
    void SetRole(int role) { _role = role; }
    const std::string& CaptionKey() const { return _captionKey; }
    void SetCaptionKey(std::string key) { _captionKey = std::move(key); }

    // The text as drawn: vertical tabs turned into line breaks.
    std::string DisplayText() const;
    TextStyle StyleFor(float pixelsPerUnit) const;
    void Draw(Renderer& renderer, int screenHeight) const override;
    // The label's rectangle and a margin of a third of the font's size around it, for glyphs
    // that reach a little beyond a tight box; the text is drawn only within it.
    Rect DrawBounds(int screenHeight) const override;

private:
    std::string _text;
    float _fontSize = 14.0f;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    int _role = -1;
    std::string _captionKey;
};

} // namespace engine
