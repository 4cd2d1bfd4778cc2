#pragma once
// The seasonal items: a label painted in its role's seasonal colour in the Valentine's Day mode
// (the theme's colour otherwise), and an image that shows the seasonal picture of its code in
// the mode (the current theme's otherwise). Both repaint each time their element is shown; the
// scene's one ValentineDayController is taken when they are set up.

#include "core/Enums.h"
#include "engine/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace selvanor {

class ThemeTextColorManager;
class ValentineDayController;

class ValentineTextItem : public engine::Component {
public:
    ValentineTextItem(engine::Text& currentText, const ThemeTextColorManager& themeTextColorManager,
                      TextTypeEnum textType)
        : _themeTextColorManager(&themeTextColorManager), _currentText(&currentText),
          _textType(textType) {}

    void ApplyTheme();

protected:
    void SetUp() override;
    void OnShown() override { ApplyTheme(); }

private:
    const ValentineDayController* _valentineDayController = nullptr;
    const ThemeTextColorManager* _themeTextColorManager;
    engine::Text* _currentText;
    TextTypeEnum _textType;
};

class VilentineDayItem : public engine::Component {
public:
    explicit VilentineDayItem(std::string codeName) : _codeName(std::move(codeName)) {}

    const std::string& CodeName() const { return _codeName; }
    void Apply();

protected:
    void SetUp() override;
    void OnShown() override { Apply(); }

private:
    std::string _codeName;
    const ValentineDayController* _valentineDayControlle = nullptr;
};

} // namespace selvanor
