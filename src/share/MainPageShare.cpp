/*
 * Fills the main page's share layout on show and captures it on request. OnShown takes the sign,
 * forecast and date from the main page, then logs the share with the user's birthday and the
 * page's state. The event therefore goes out on each showing, whether or not a picture is taken
 * afterwards.
 */
#include "share/MainPageShare.h"

#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "core/Zodiac.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "pages/main/MainPage.h"
#include "share/ShareCapture.h"

namespace selvanor {

void MainPageShare::OnShown() {
    if (const Zodiac* zodiac = _ui._mainPage->GetCurrentZodiacAppearence()) {
        // Without a scene there is no sprite lookup: the image gets a null sprite, and the name
        // and dates are still set.
        const engine::Resources* resources = GetScene() ? GetScene()->GetResources() : nullptr;
        const SpriteRef& sprite = zodiac->GetSprite();
        _ui._zodiacImage->SetSprite(resources ? resources->FindSprite(sprite.Atlas, sprite.Name)
                                              : nullptr);
        _ui._zodiacName->SetText(zodiac->GetZodiacName());
        _ui._zodiacDate->SetText(zodiac->GetZodiacTimeZoneToString());
    }
    _ui._forecastDescription->SetText(_ui._mainPage->GetZodiacDorecastDescription());
    const std::string date = _ui._mainPage->GetCurrentTextDate();
    _ui._currentDate->SetText(date);
    _ui._currentDateWithDescr->SetText(DatePrefix + date);
    _ui._amplitudeManager->LogShare(_ui._dataManager->UserBirthday(),
                                    _ui._mainPage->CurrentPageState);
}

void MainPageShare::CreateScreenShot() {
    StartRoutine(TakeShot());
}

engine::Routine MainPageShare::TakeShot() {
    return CaptureWithoutControls(*_ui._exitButton, *_ui._shareButton, *_ui._screenshotController);
}

} // namespace selvanor
