#pragma once
// Paints a text label with its role's colour under the current theme, each time it is shown.

#include "core/Enums.h"
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace selvanor {

class ThemeTextColorManager;

class ThemeText : public engine::Component {
public:
    ThemeText(engine::Text& currentText, const ThemeTextColorManager& themeTextColorManager,
              TextTypeEnum textType)
        : _currentText(&currentText), _themeTextColorManager(&themeTextColorManager),
          _textType(textType) {}

    void ApplyTheme();
    TextTypeEnum TextType() const { return _textType; }

protected:
    void OnShown() override { ApplyTheme(); }

private:
    engine::Text* _currentText;
    const ThemeTextColorManager* _themeTextColorManager;
    TextTypeEnum _textType;
};

} // namespace selvanor
