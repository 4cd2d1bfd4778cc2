#pragma once
// Fixes the height of a row of buttons once its layout group has placed them: the row becomes as
// tall as one button is wide, and the group is switched off so the placement stays. Hiding the
// row switches the group on again, so the next showing lays the buttons out anew.

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Element;
class HorizontalLayoutGroup;
} // namespace engine

namespace selvanor {

class ThemeUIButtons : public engine::Component {
public:
    ThemeUIButtons(engine::HorizontalLayoutGroup& horizontalLayoutGroup,
                   engine::Element& buttonRectTransform, engine::Element& layOutRectTransform)
        : _horizontalLayoutGroup(&horizontalLayoutGroup),
          _buttonRectTransform(&buttonRectTransform), _layOutRectTransform(&layOutRectTransform) {}

    engine::Routine UIMatchCorontine();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    engine::HorizontalLayoutGroup* _horizontalLayoutGroup;
    engine::Element* _buttonRectTransform;
    engine::Element* _layOutRectTransform;
};

} // namespace selvanor
