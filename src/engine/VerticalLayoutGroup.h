#pragma once
// Stacks the shown children of its element from the top down, in sibling order, in the layout
// step: moving a child to the first place puts it at the top. Each child keeps its height; its
// width follows the element's (less padding) when ControlChildWidth is on. With FitHeight the
// element takes the height of its stack, so a scroll view knows how far its content reaches.

#include "engine/Component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
public:
    float Spacing = 0.0f;
    float PaddingLeft = 0.0f, PaddingRight = 0.0f, PaddingTop = 0.0f, PaddingBottom = 0.0f;
    bool ControlChildWidth = true;
    bool FitHeight = false;

    void Arrange();

protected:
    void Layout() override { Arrange(); }
};

} // namespace engine
