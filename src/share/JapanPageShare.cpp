/*
 * Reads the record, sign and date from the Japanese page at show time and keeps no copy of its
 * own, so a capture pictures whatever the last OnShown wrote.
 */
#include "share/JapanPageShare.h"

#include "core/TitleCase.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "pages/japan/JapanPage.h"
#include "share/ShareCapture.h"

namespace selvanor {

void JapanPageShare::OnShown() {
    const JananForecastDesription& record = _ui._japanPage->JananTodayForecastDesription;
    _ui._japanColorImage->SetColor(record.JapanColor);
    _ui._japanSubjectText->SetText(ToTitleCase(record.ThingName));
    _ui._japanColorText->SetText(ToTitleCase(record.ColorName));
    // With no current sign the name label keeps its former text, while the date and picture are
    // still written.
    if (const Zodiac* zodiac = _ui._japanPage->CurrentZodiac) {
        _ui._zodiacName->SetText(zodiac->GetZodiacName());
    }
    _ui._forecastDate->SetText(_ui._japanPage->GetCurrentDate());
    _ui._zodiacAppearanceImage->SetSprite(_ui._japanPage->GetZodiacSprite());
}

void JapanPageShare::CreateScreenShot() {
    StartRoutine(TakeShot());
}

engine::Routine JapanPageShare::TakeShot() {
    return CaptureWithoutControls(*_ui._exitButton, *_ui._shareButton, *_ui._screenshotController);
}

} // namespace selvanor
