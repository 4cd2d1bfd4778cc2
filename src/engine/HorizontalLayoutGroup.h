#pragma once
// Places the shown children of its element side by side, left to right, in the layout step.
// Switched off, it leaves the children where it last put them.

#include "engine/Component.h"

namespace engine {

class HorizontalLayoutGroup : public Component {
public:
    float Spacing = 0.0f;
    float PaddingLeft = 0.0f, PaddingRight = 0.0f, PaddingTop = 0.0f, PaddingBottom = 0.0f;
    // Gives every child an equal share of the row's width; otherwise children keep their widths.
    bool ControlChildWidth = true;
    // Gives every child the row's height (less padding).
    bool ControlChildHeight = false;

    void Arrange();

protected:
    void Layout() override { Arrange(); }
};

} // namespace engine
