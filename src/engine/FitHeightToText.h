#pragma once
// Makes its element as tall as a text inside it needs (plus padding), between a least and a
// greatest height in layout units, so a card holds its text without a stretch of empty space.
// The text is measured by the scene's renderer as it will be drawn; the element grows or shrinks
// from its pivot (a pivot at the top grows it downwards).

#include "engine/Component.h"

#include <string>

namespace engine {

class FitHeightToText : public Component {
public:
    // `textPath`: the element below this one that carries the text ("Label", "Body/Label").
    explicit FitHeightToText(std::string textPath) : _textPath(std::move(textPath)) {}

    float Padding = 0.0f;
    float MinHeight = 0.0f;
    float MaxHeight = 100000.0f;

protected:
    void Layout() override;

private:
    std::string _textPath;
    std::string _measuredText;
    float _measuredWidth = -1.0f;
    float _measuredSize = -1.0f;
};

} // namespace engine
