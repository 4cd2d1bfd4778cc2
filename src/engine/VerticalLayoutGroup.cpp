/*
 * Walks the shown children with a cursor y that starts below the top padding and goes down, so it
 * is negative. Each child is anchored to the top edge and placed by its pivot.
 */
#include "engine/VerticalLayoutGroup.h"

#include "engine/Element.h"

namespace engine {

void VerticalLayoutGroup::Arrange() {
    Element& column = GetElement();
    float y = -PaddingTop;
    bool first = true;
    for (const auto& child : column.Children()) {
        Element& item = *child;
        if (!item.ShownSelf()) {
            continue;
        }
        if (!first) {
            y -= Spacing;
        }
        first = false;
        const float height = item.Size().y;
        if (ControlChildWidth) {
            item.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            item.SetSizeDelta({-(PaddingLeft + PaddingRight), height});
            // The pivot shifts the offset: with paddings 10 and 20 and pivot 0.5, x is 10 - 15 =
            // -5.
            item.SetAnchoredPosition({PaddingLeft - item.Pivot().x * (PaddingLeft + PaddingRight),
                                      y - (1.0f - item.Pivot().y) * height});
        } else {
            item.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            item.SetAnchoredPosition({PaddingLeft + item.Pivot().x * item.Size().x,
                                      y - (1.0f - item.Pivot().y) * height});
        }
        y -= height;
    }
    if (FitHeight) {
        const Vec2 size = column.Size();
        const float wanted = -y + PaddingBottom;
        // Adding the difference to the size delta gives the wanted height even with stretched
        // anchors.
        column.SetSizeDelta({column.SizeDelta().x, column.SizeDelta().y + (wanted - size.y)});
    }
}

} // namespace engine
