#include "theme/ThemeChooserController.h"

#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/RewardVideoService.h"
#include "theme/ThemeButton.h"
#include "theme/ThemeObject.h"
#include "theme/ThemeText.h"
#include "theme/ValentineItems.h"

#include <string>

namespace selvanor {

void ThemeChooserController::SetUp() {
    _services._dataManager->DataLoadedAction().Add([this] { OnDataLoaded(); });
}

void ThemeChooserController::OnDataLoaded() {
    _currentTheme = _services._dataManager->CurrentTheme();
    SetAllThemes();
}

void ThemeChooserController::SetAllThemes() {
    for (ThemeButton* button : _themeButtons) {
        const ThemeEnum theme = button->GetThemeOfButton();
        button->SetButtonState(theme == _currentTheme ? _marks._ellipseOn : _marks._ellipseOff);
        // A locked theme's badge is left as authored (shown).
        if (_services._dataManager->IsChoosedThemeOpen(theme)) {
            button->RemoveAdsImage();
        }
    }
}

void ThemeChooserController::SetThemeOnClick(int indexOfTheme) {
    // A binding with a number that names no theme would store a theme nothing can paint.
    if (!IsEnumMember<ThemeEnum>(indexOfTheme)) {
        engine::LogLine("selvanor: theme chooser: no theme has the number " +
                        std::to_string(indexOfTheme) + "; the tap is ignored");
        return;
    }
    _choosedTheme = static_cast<ThemeEnum>(indexOfTheme);
    if (_choosedTheme == _currentTheme) {
        return;
    }
    if (_services._dataManager->IsChoosedThemeOpen(_choosedTheme)) {
        SetThemeChoosedTheme(_choosedTheme);
        return;
    }
    if (_services._adsManager == nullptr) {
        ThemeRewardCallback(false);
        return;
    }
    _services._adsManager->ShowRewardVideo(
        [this](bool isWatched) { ThemeRewardCallback(isWatched); });
}

void ThemeChooserController::ThemeRewardCallback(bool isWatched) {
    _services._amplitudeManager->LogEvent(AmplitudeEnum::Ads_theme_show);
    if (!isWatched) {
        return;
    }
    // Read now, not at the tap: the theme opened is the one of the last tap.
    _services._amplitudeManager->LogThemeAdsSuccess(_choosedTheme);
    SetThemeChoosedTheme(_choosedTheme);
}

void ThemeChooserController::SetThemeChoosedTheme(ThemeEnum themeEnum) {
    _currentTheme = themeEnum;
    _services._dataManager->SetChoosedThemes(themeEnum);
    SetAllThemes();
    _services._amplitudeManager->LogSettingsChangeTheme(themeEnum);
    ApplyTheme();
}

void ThemeChooserController::ApplyTheme() {
    if (engine::Scene* scene = GetScene()) {
        for (ThemeObject* object : scene->FindShown<ThemeObject>()) {
            object->ApplyTheme();
        }
        for (ThemeText* text : scene->FindShown<ThemeText>()) {
            text->ApplyTheme();
        }
        // The seasonal items show the theme's look outside the season; left alone they would
        // keep the old theme on screen (a page's background, its labels) until shown again. In
        // the season their look does not depend on the theme, so repainting them changes nothing.
        for (ValentineTextItem* text : scene->FindShown<ValentineTextItem>()) {
            text->ApplyTheme();
        }
        for (VilentineDayItem* image : scene->FindShown<VilentineDayItem>()) {
            image->Apply();
        }
    }
    if (ThemeChoosedAction.HasHandlers()) {
        ThemeChoosedAction.Invoke();
    }
}

} // namespace selvanor
