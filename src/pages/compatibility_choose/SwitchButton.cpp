/*
 * Keeps a two-position toggle in step with the choice page's action. SetUp subscribes, OnShown
 * loads both pictures and measures the travel, and each raised action then runs SwitchButtonDown,
 * which relies on those measurements.
 */
#include "pages/compatibility_choose/SwitchButton.h"

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "pages/compatibility_choose/CompatibilityChoosePage.h"
#include "theme/SpriteManager.h"

namespace selvanor {

void SwitchButton::SetUp() {
    engine::Scene* scene = GetScene();
    _compatibilityChoosePage = scene ? scene->FindFirst<CompatibilityChoosePage>() : nullptr;
    if (_compatibilityChoosePage == nullptr) {
        engine::LogLine("selvanor: the sex toggle finds no compatibility choice page");
        return;
    }
    // The handler captures this, so it may be raised only while this button exists.
    _compatibilityChoosePage->SwitchButtonAction += [this] { SwitchButtonDown(); };
}

void SwitchButton::OnShown() {
    _maleSprite = _spriteManager->GetThemeSprite("men");
    _femaleSprite = _spriteManager->GetThemeSprite("women");
    _ui._toggleImage->SetSprite(_settings._isLeftSide ? _maleSprite : _femaleSprite);
    // With a track 200 wide and a knob of 80 this gives 60, so the knob slides between -60 and 60.
    onX = (_ui._backgroundImage->GetElement().Size().x - _ui._toggleImage->GetElement().Size().x) *
          0.5f;
}

void SwitchButton::SwitchButtonDown() {
    // The target is chosen from the side being left, so the flag is flipped only at the end.
    engine::DoAnchorPosX(_ui._toggleImage->GetElement(), _settings._isLeftSide ? onX : -onX,
                         _settings._timeToSwitch);
    _ui._toggleImage->SetSprite(_ui._toggleImage->GetSprite() == _femaleSprite ? _maleSprite
                                                                               : _femaleSprite);
    _settings._isLeftSide = !_settings._isLeftSide;
}

} // namespace selvanor
