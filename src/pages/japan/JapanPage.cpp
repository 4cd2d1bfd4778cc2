/*
 * Steps through signs and fills the page from one record per sign and day. OpenPage and both arrow
 * handlers choose a sign, then meet in AcceptZodiacChanges, which loads the record before it
 * touches a label. The elements are optional here: an absent one is skipped.
 */
#include "pages/japan/JapanPage.h"

#include "content/ContentError.h"
#include "content/DataParser.h"
#include "core/RussianDates.h"
#include "core/TitleCase.h"
#include "core/ZodiacPoolerManager.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace selvanor {

// Without a scene this is a default DateTime, not the system time.
engine::DateTime JapanPage::Now() const {
    engine::Scene* scene = GetScene();
    return scene != nullptr ? scene->GetClock().Now() : engine::DateTime{};
}

void JapanPage::OpenPage() {
    const engine::DateTime now = Now();
    CurrentZodiac = &_zodiacPoolerManager->GetZodiacWithTime();
    _zodiacIndex = CurrentZodiac->GetZodiacNum();
    SetDate(now);
    FixLayOut();
    AcceptZodiacChanges();
}

// The stepped index goes to the pool without a range test; AcceptZodiacChanges then replaces it
// with the number of the sign that came back.
void JapanPage::IncreaseZodiacOnClick() {
    ++_zodiacIndex;
    CurrentZodiac = &_zodiacPoolerManager->GetZodiac(_zodiacIndex);
    AcceptZodiacChanges();
}

void JapanPage::DecreaseZodiacOnClick() {
    --_zodiacIndex;
    CurrentZodiac = &_zodiacPoolerManager->GetZodiac(_zodiacIndex);
    AcceptZodiacChanges();
}

void JapanPage::AcceptZodiacChanges() {
    if (CurrentZodiac == nullptr) {
        return;
    }
    const engine::DateTime now = Now();
    try {
        // The assignment happens only once the call has returned, so a ContentError leaves the old
        // record whole. Months are passed from zero: 5 March goes in as month 2, day 5.
        JananTodayForecastDesription = _dataParser->GetJananForecastDesription(
            static_cast<ZodiacEnum>(CurrentZodiac->GetZodiacNum()),
            static_cast<MonthsEnum>(now.Month() - 1), now.Day());
    } catch (const ContentError& error) {
        // The page keeps the previous sign and record on show.
        engine::LogLine(std::string("selvanor: Japanese page: ") + error.what());
        return;
    }
    if (_ui._zodiacName != nullptr) {
        _ui._zodiacName->SetText(CurrentZodiac->GetZodiacName());
    }
    if (_ui._zodiacTextDate != nullptr) {
        _ui._zodiacTextDate->SetText(CurrentZodiac->GetZodiacTimeZoneToString());
    }
    // Storing the sign's own number keeps the index from drifting further out of range after a
    // step past either end.
    _zodiacIndex = CurrentZodiac->GetZodiacNum();
    if (_ui._zodiacAppearanceImage != nullptr) {
        const engine::Scene* scene = GetScene();
        const engine::Resources* resources = scene != nullptr ? scene->GetResources() : nullptr;
        const SpriteRef& sprite = CurrentZodiac->GetSprite();
        _ui._zodiacAppearanceImage->SetSprite(
            resources != nullptr ? resources->FindSprite(sprite.Atlas, sprite.Name) : nullptr);
    }
    SetHoroscopeData();
    if (_ui._zodiacAppearanceImage != nullptr) {
        // Restarts the picture from a faint state on each accepted sign; the defaults go from
        // alpha 0.3 to 1 in 0.3 seconds.
        _ui._zodiacAppearanceImage->SetAlpha(_settings._staredTransperent);
        engine::DoFade(*_ui._zodiacAppearanceImage, 1.0f, _settings._fadeTime);
    }
}

// Works only from the stored record, so it must follow a successful load. The two names are put in
// title case, while the percentage is shown as it came.
void JapanPage::SetHoroscopeData() {
    const JananForecastDesription& record = JananTodayForecastDesription;
    if (_ui._japanColorImage != nullptr) {
        _ui._japanColorImage->SetColor(record.JapanColor);
    }
    if (_ui._japanColor != nullptr) {
        _ui._japanColor->SetText(ToTitleCase(record.ColorName));
    }
    if (_ui._japanSubject != nullptr) {
        _ui._japanSubject->SetText(ToTitleCase(record.ThingName));
    }
    if (_ui._japanLuky != nullptr) {
        _ui._japanLuky->SetText(record.LuckyPercent);
    }
}

void JapanPage::SetDate(const engine::DateTime& dateTime) {
    if (_ui._forecastDate != nullptr) {
        _ui._forecastDate->SetText(RussianDayMonth(dateTime));
    }
}

void JapanPage::FixLayOut() {
    const engine::Scene* scene = GetScene();
    if (scene == nullptr) {
        return;
    }
    const double width = scene->ScreenWidth();
    const double height = scene->ScreenHeight();
    // A 1536x2048 screen gives 2150.4 > 2048 and hides the parts; 1080x1920 gives 1512 and leaves
    // them as they are. Nothing here shows them again.
    if (width * 1.4 > height) {
        for (engine::Element* element : _ui._japanDescriptionObjects) {
            if (element != nullptr) {
                element->SetShown(false);
            }
        }
    }
}

// Reads the label back, so it returns the date on show, or an empty string without a label.
std::string JapanPage::GetCurrentDate() const {
    return _ui._forecastDate != nullptr ? _ui._forecastDate->GetText() : std::string();
}

std::shared_ptr<const engine::Sprite> JapanPage::GetZodiacSprite() const {
    return _ui._zodiacAppearanceImage != nullptr ? _ui._zodiacAppearanceImage->GetSprite()
                                                 : nullptr;
}

} // namespace selvanor
