/*
 * Keeps three forecast records for one sign, so that switching days needs no new load while the
 * date stays the same. Sign changes go through AcceptZodiacChanges and day choices through
 * SelectDay, while Update follows a change of date with the page open. The services are used
 * without null tests, so SetServices must come before the page is shown or started. SetupSprites
 * stores the button looks that the day selection then applies.
 */
#include "pages/main/MainPage.h"

#include "content/DataParser.h"
#include "core/AmplitudeManager.h"
#include "core/RussianDates.h"
#include "core/ZodiacPoolerManager.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "pages/main/ForecastSwitcher.h"
#include "theme/SpriteManager.h"
#include "theme/ThemeChooserController.h"
#include "theme/ThemeTextColorManager.h"

namespace selvanor {
namespace {

// The month and day a record is loaded for, from a shifted date.
MonthsEnum MonthOf(const engine::DateTime& date) {
    // Month() counts from 1 and the enum value passed on from 0, so December, 12, becomes 11.
    return static_cast<MonthsEnum>(date.Month() - 1);
}

} // namespace

// Without a scene the system's local time stands in for the scene clock.
engine::DateTime MainPage::Now() const {
    engine::Scene* scene = GetScene();
    return scene ? scene->GetClock().Now() : engine::SystemClock::LocalNow();
}

void MainPage::SetDate(const engine::DateTime& dateTime) {
    _ui._forecastDate->SetText(RussianDayMonth(dateTime));
}

// Needs a chosen sign. Month and day are both taken from the shifted date, so month ends work out:
// on 1 May the first load asks for 30 April, then come 1 and 2 May.
void MainPage::LoadThreeDays() {
    const ZodiacEnum sign = static_cast<ZodiacEnum>(_currentZodiac->GetZodiacNum());
    _recordsDate = Now().Date();
    engine::DateTime date = _recordsDate.AddDays(-1);
    _zodiacForecastYesterdayDescrtiption =
        _services._dataParser->GetZodiacForecastDecription(sign, MonthOf(date), date.Day());
    date = date.AddDays(1);
    _zodiacForecastTodayDescrtiption =
        _services._dataParser->GetZodiacForecastDecription(sign, MonthOf(date), date.Day());
    date = date.AddDays(1);
    _zodiacForecastTomorrowDescrtiption =
        _services._dataParser->GetZodiacForecastDecription(sign, MonthOf(date), date.Day());
}

void MainPage::SetForecastDescriptions() {
    LoadThreeDays();
    OnTodayButtonDown();
    // Resets only the switcher's number. Its SetCurrentValue would call OnTodayButtonDown a second
    // time and vibrate.
    _services._forecastSwitcher->SetDafaultValues();
}

bool MainPage::ReloadIfTheDateChanged() {
    // Whole dates are compared, without the time of day. True tells the caller that the records
    // are new and the text on show must be written again.
    if (_currentZodiac == nullptr || Now().Date() == _recordsDate) {
        return false;
    }
    // Past midnight the labels read the new date: the three texts must follow, or the page
    // would show "2 января" over the forecast of the 1st.
    LoadThreeDays();
    return true;
}

// Calls the text setters directly, so a date change logs no event and leaves the buttons alone.
// The choice stays relative: Tomorrow shows the 2nd late on the 1st, and the 3rd after midnight.
void MainPage::Update(float) {
    if (WasStarted() && ReloadIfTheDateChanged()) {
        switch (CurrentPageState) {
        case PageEnum::Yesterday:
            SetYesterdayText();
            break;
        case PageEnum::Tomorrow:
            SetTomorrowText();
            break;
        default:
            SetTodayText();
            break;
        }
    }
}

// The reload comes first so that the setter reads records matching the current date. All three
// buttons are then reset before the chosen one is marked, which leaves a single one highlighted.
void MainPage::SelectDay(const DayObjects& day) {
    ReloadIfTheDateChanged();
    CurrentPageState = day.state;
    SetDeafultUIAppearence();
    day.button->SetColor(engine::Color::White());
    // The setter is copied into the lambda because day refers to a temporary that dies when the
    // caller's statement ends; the routine must not depend on it.
    StartRoutine(ChangingDateAnim([this, setter = day.setter] { (this->*setter)(); }));
    day.button->SetSprite(_pressedButtonSprite);
    day.caption->SetBold(true);
    day.caption->SetColor(_pressedButtonTextColor);
    _services._amplitudeManager->LogEvent(day.event);
}

void MainPage::OnYesterdayButtonDown() {
    SelectDay({PageEnum::Yesterday, _ui._yesterdayButton, _ui._yesterdayText,
               &MainPage::SetYesterdayText, AmplitudeEnum::Horoscope_yesterday});
}

void MainPage::OnTodayButtonDown() {
    SelectDay({PageEnum::Today, _ui._todayButton, _ui._todayText, &MainPage::SetTodayText,
               AmplitudeEnum::Horoscope_today});
}

void MainPage::OnTomorrowButtonDown() {
    SelectDay({PageEnum::Tomorrow, _ui._tomorrowButton, _ui._tomorrowText,
               &MainPage::SetTomorrowText, AmplitudeEnum::Horoscope_tomorrow});
}

void MainPage::SetDeafultUIAppearence() {
    for (engine::Image* button : {_ui._yesterdayButton, _ui._todayButton, _ui._tomorrowButton}) {
        button->SetSprite(_defaultButtonSprite);
        button->SetColor(engine::Color::Clear());
    }
    for (engine::Text* caption : {_ui._todayText, _ui._yesterdayText, _ui._tomorrowText}) {
        caption->SetBold(false);
        caption->SetColor(_defaultButtonTextColor);
    }
}

void MainPage::SetTodayText() {
    SetDate(Now());
    _ui._zodiacForecastDescription->SetText(_zodiacForecastTodayDescrtiption.Description);
}

// The date comes from the clock and the text from the stored record, so the two agree only while
// _recordsDate is the current date.
void MainPage::SetYesterdayText() {
    SetDate(Now().AddDays(-1));
    _ui._zodiacForecastDescription->SetText(_zodiacForecastYesterdayDescrtiption.Description);
}

void MainPage::SetTomorrowText() {
    SetDate(Now().AddDays(1));
    _ui._zodiacForecastDescription->SetText(_zodiacForecastTomorrowDescrtiption.Description);
}

// The action is taken by value so that the coroutine's frame owns it. It runs before the wait, and
// an empty one is skipped.
engine::Routine MainPage::ChangingDateAnim(std::function<void()> changeButtAction) {
    if (changeButtAction) {
        changeButtAction();
    }
    co_await engine::WaitForEndOfFrame{};
}

void MainPage::ShowSignHeader() {
    _ui._zodiacName->SetText(_currentZodiac->GetZodiacName());
    _ui._zodiacTextDate->SetText(_currentZodiac->GetZodiacTimeZoneToString());
    // The arrows step from this number, so it has to follow the sign that is actually shown.
    _zodiacIndex = _currentZodiac->GetZodiacNum();
    const engine::Resources* resources = GetScene() ? GetScene()->GetResources() : nullptr;
    const SpriteRef& sprite = _currentZodiac->GetSprite();
    _ui._zodiacAppearanceImage->SetSprite(
        resources ? resources->FindSprite(sprite.Atlas, sprite.Name) : nullptr);
}

void MainPage::FadeInPicture() {
    _ui._zodiacAppearanceImage->SetAlpha(_settings._staredTransperent);
    engine::DoFade(*_ui._zodiacAppearanceImage, 1.0f, _settings._fadeTime);
}

// The header goes first because it sets the picture that is faded in last. Today is selected
// through SelectDay, so each sign change also logs the today event.
void MainPage::AcceptZodiacChanges() {
    ShowSignHeader();
    SetForecastDescriptions();
    FadeInPicture();
}

void MainPage::OnIncreaseButtonDown() {
    // Logged before the index moves, so the event names the sign being left.
    _services._amplitudeManager->LogHoroscopeSwitch(static_cast<ZodiacEnum>(_zodiacIndex));
    ++_zodiacIndex;
    _currentZodiac = &_services._zodiacPoolerManager->GetZodiac(_zodiacIndex);
    AcceptZodiacChanges();
}

void MainPage::OnDecreaseButtonDown() {
    _services._amplitudeManager->LogHoroscopeSwitch(static_cast<ZodiacEnum>(_zodiacIndex));
    --_zodiacIndex;
    _currentZodiac = &_services._zodiacPoolerManager->GetZodiac(_zodiacIndex);
    AcceptZodiacChanges();
}

void MainPage::SetPagePreferences() {
    _currentZodiac = &_services._zodiacPoolerManager->GetZodiacWithTime();
    FixLayout();
    AcceptZodiacChanges();
}

void MainPage::FixLayout() {
    engine::Scene* scene = GetScene();
    if (scene == nullptr) {
        return;
    }
    const double width = static_cast<double>(scene->ScreenWidth()) * 1.4;
    // An 800x1000 screen gives 1120 > 1000 and gets font size 14; 1080x1920 gives 1512 and keeps
    // its size.
    if (width > static_cast<double>(scene->ScreenHeight())) {
        _ui._zodiacForecastDescription->SetFontSize(14.0f);
    }
}

// Selects today by hand instead of through SelectDay, so this first display logs no event.
void MainPage::Prepearing() {
    ShowSignHeader();
    LoadThreeDays();
    CurrentPageState = PageEnum::Today;
    SetDeafultUIAppearence();
    _ui._todayButton->SetColor(engine::Color::White());
    StartRoutine(ChangingDateAnim([this] { SetTodayText(); }));
    _services._forecastSwitcher->SetDafaultValues();
    _ui._todayText->SetBold(true);
    _ui._todayText->SetColor(_pressedButtonTextColor);
    FadeInPicture();
    _ui._todayButton->SetSprite(_pressedButtonSprite);
}

void MainPage::Start() {
    // If SetPagePreferences ran earlier, _zodiacIndex already holds that sign's number, so the
    // lookup keeps to it; otherwise it starts from index 0.
    _currentZodiac = &_services._zodiacPoolerManager->GetZodiac(_zodiacIndex);
    Prepearing();
    SetDate(Now());
}

void MainPage::OnShown() {
    SetupSprites();
    if (ThemeChooserController* chooser = _themeChooserController) {
        // Removing the old token first keeps a repeated OnShown from leaving two handlers
        // subscribed.
        chooser->ThemeChoosedAction.Remove(_themeChoosedToken);
        _themeChoosedToken = chooser->ThemeChoosedAction.Add([this] { SetupSprites(); });
    }
}

// The handler captures this page, so it is dropped while hidden. A theme applied meanwhile is
// picked up by the SetupSprites call in OnShown.
void MainPage::OnHidden() {
    if (ThemeChooserController* chooser = _themeChooserController) {
        chooser->ThemeChoosedAction.Remove(_themeChoosedToken);
        _themeChoosedToken = 0;
    }
}

// Only stores the looks; the buttons and captions take them at the next SelectDay or Prepearing.
void MainPage::SetupSprites() {
    _defaultButtonSprite = _services._spriteManager->GetThemeSprite("initbutt");
    _defaultButtonTextColor =
        _services._themeTextColorManager->GetColor(_settings._defaultButtonTextEnum);
    _pressedButtonTextColor =
        _services._themeTextColorManager->GetColor(_settings._pressedButtonTextEnum);
    _pressedButtonSprite = _services._spriteManager->GetThemeSprite("daybutt");
}

std::string MainPage::GetCurrentTextDate() const {
    return _ui._forecastDate->GetText();
}

std::string MainPage::GetZodiacDorecastDescription() const {
    return _ui._zodiacForecastDescription->GetText();
}

} // namespace selvanor
