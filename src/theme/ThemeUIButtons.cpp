#include "theme/ThemeUIButtons.h"

#include "engine/Element.h"
#include "engine/HorizontalLayoutGroup.h"

namespace selvanor {

void ThemeUIButtons::OnShown() {
    StartRoutine(UIMatchCorontine());
}

void ThemeUIButtons::OnHidden() {
    _horizontalLayoutGroup->SetEnabled(true);
}

engine::Routine ThemeUIButtons::UIMatchCorontine() {
    // The group places the buttons in this frame's layout step.
    co_await engine::WaitForEndOfFrame{};
    engine::Vec2 size = _layOutRectTransform->SizeDelta();
    size.y = _buttonRectTransform->SizeDelta().x;
    _layOutRectTransform->SetSizeDelta(size);
    // One more layout pass fits the buttons to the new height before the group lets go.
    co_await engine::WaitForEndOfFrame{};
    _horizontalLayoutGroup->SetEnabled(false);
}

} // namespace selvanor
