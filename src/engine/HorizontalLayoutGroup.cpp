/*
 * Lays the shown children out in two passes, first collecting them to learn how many share the
 * width, then sizing and placing each from a running x.
 */
#include "engine/HorizontalLayoutGroup.h"

#include "engine/Element.h"

#include <vector>

namespace engine {

void HorizontalLayoutGroup::Arrange() {
    Element& row = GetElement();
    std::vector<Element*> items;
    for (const auto& child : row.Children()) {
        if (child->ShownSelf()) {
            items.push_back(child.get());
        }
    }
    if (items.empty()) {
        return;
    }
    const Vec2 size = row.Size();
    const float inner = size.x - PaddingLeft - PaddingRight;
    // Gaps lie only between items: with inner width 340, spacing 20 and three items, each gets
    // (340 - 40) / 3 = 100.
    const float share =
        (inner - Spacing * static_cast<float>(items.size() - 1)) / static_cast<float>(items.size());
    const float innerHeight = size.y - PaddingTop - PaddingBottom;
    float x = PaddingLeft;
    for (Element* item : items) {
        item->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        Vec2 itemSize = item->Size();
        if (ControlChildWidth) {
            itemSize.x = share;
        }
        if (ControlChildHeight) {
            itemSize.y = innerHeight;
        }
        item->SetSizeDelta(itemSize);
        const Vec2 pivot = item->Pivot();
        // Uneven padding shifts the middle line: bottom 10 and top 4 raise it by 3.
        const float centerY = (PaddingBottom - PaddingTop) * 0.5f;
        item->SetAnchoredPosition(
            {x + pivot.x * itemSize.x, centerY + (pivot.y - 0.5f) * itemSize.y});
        x += itemSize.x + Spacing;
    }
}

} // namespace engine
