#include "engine/FitHeightToText.h"

#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FitHeightToText::Layout() {
    Scene* scene = GetScene();
    Renderer* renderer = scene != nullptr ? scene->GetRenderer() : nullptr;
    if (renderer == nullptr) {
        return;
    }
    Element& own = GetElement();
    const Element* label = own.Find(_textPath);
    const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
    if (text == nullptr) {
        return;
    }
    const float pixelsPerUnit = std::abs(label->LossyScale().y);
    if (pixelsPerUnit <= 0.0f) {
        return;
    }
    const float width = label->ScreenRect(scene->ScreenHeight()).width;
    const TextStyle style = text->StyleFor(pixelsPerUnit);
    // Measuring is the costly part: only when the text, its width or its size changed.
    if (width == _measuredWidth && style.pixelSize == _measuredSize &&
        text->GetText() == _measuredText) {
        return;
    }
    _measuredWidth = width;
    _measuredSize = style.pixelSize;
    _measuredText = text->GetText();
    const Vec2 size = renderer->MeasureText(text->DisplayText(), width, style);
    const float ownPerUnit = std::abs(own.LossyScale().y);
    const float textUnits = size.y / (ownPerUnit > 0.0f ? ownPerUnit : pixelsPerUnit);
    const float height = std::clamp(std::ceil(textUnits - 0.01f) + Padding, MinHeight, MaxHeight);
    const Vec2 delta = own.SizeDelta();
    // The size delta is what the anchors do not already give (zero span for point anchors).
    const float span = own.Size().y - delta.y;
    if (std::abs(span + delta.y - height) > 0.5f) {
        own.SetSizeDelta({delta.x, height - span});
    }
}

} // namespace engine
