/*
 * Both items find the controller in SetUp() and consult it at each repaint, so they hold no season
 * flag of their own. They differ when the scene has no controller: the label falls back to the
 * theme's colour, while the image keeps the sprite it has.
 */
#include "theme/ValentineItems.h"

#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "theme/ThemeTextColorManager.h"
#include "theme/ValentineDayController.h"

namespace selvanor {

void ValentineTextItem::SetUp() {
    if (engine::Scene* scene = GetScene()) {
        _valentineDayController = scene->FindFirst<ValentineDayController>();
    }
}

void ValentineTextItem::ApplyTheme() {
    const bool season =
        _valentineDayController != nullptr && _valentineDayController->IsValentineDay();
    _currentText->SetColor(season ? _themeTextColorManager->GetValentineColor(_textType)
                                  : _themeTextColorManager->GetColor(_textType));
}

void VilentineDayItem::SetUp() {
    if (engine::Scene* scene = GetScene()) {
        _valentineDayControlle = scene->FindFirst<ValentineDayController>();
    }
}

void VilentineDayItem::Apply() {
    auto* image = GetComponent<engine::Image>();
    if (image != nullptr && _valentineDayControlle != nullptr) {
        // The controller itself chooses between the seasonal and the ordinary picture.
        image->SetSprite(_valentineDayControlle->GetThemeSprite(_codeName));
    }
}

} // namespace selvanor
