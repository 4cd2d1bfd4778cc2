#pragma once
// The page the user comes for: the daily forecast of one sign for yesterday, today or tomorrow,
// with the sign's name, picture and date range and the date of the chosen day. Day buttons and
// the swipe switcher choose the day; two arrows step through the twelve signs. Every opening
// returns to the user's own sign and to today.

#include "content/ForecastRecords.h"
#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Geometry.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace selvanor {

class AmplitudeManager;
class DataParser;
class ForecastSwitcher;
class SpriteManager;
class ThemeChooserController;
class ThemeTextColorManager;
class Zodiac;
class ZodiacPoolerManager;

class MainPage : public engine::Component {
public:
    // The page's elements, set when the scene is assembled. Each day button's background image
    // sits on the button's own element.
    struct Elements {
        engine::Text* _zodiacName = nullptr;
        engine::Image* _zodiacAppearanceImage = nullptr;
        engine::Text* _zodiacTextDate = nullptr;
        engine::Text* _zodiacForecastDescription = nullptr;
        engine::Image* _yesterdayButton = nullptr;
        engine::Image* _todayButton = nullptr;
        engine::Image* _tomorrowButton = nullptr;
        engine::Text* _forecastDate = nullptr;
        engine::Text* _yesterdayText = nullptr;
        engine::Text* _todayText = nullptr;
        engine::Text* _tomorrowText = nullptr;
    };
    struct Services {
        const ZodiacPoolerManager* _zodiacPoolerManager = nullptr;
        DataParser* _dataParser = nullptr;
        const SpriteManager* _spriteManager = nullptr;
        AmplitudeManager* _amplitudeManager = nullptr;
        ForecastSwitcher* _forecastSwitcher = nullptr;
        const ThemeTextColorManager* _themeTextColorManager = nullptr;
    };
    // Authored settings.
    struct Settings {
        TextTypeEnum _defaultButtonTextEnum = TextTypeEnum::MainPage_Yerstaday_Button;
        TextTypeEnum _pressedButtonTextEnum = TextTypeEnum::MainPage_Today_Button;
        float _fadeTime = 0.3f;
        float _staredTransperent = 0.3f;
    };

    explicit MainPage(Elements elements) : _ui(elements) {}
    MainPage(Elements elements, Settings settings) : _ui(elements), _settings(settings) {}
    // The switcher is created after the page, so services come in a second step.
    void SetServices(Services services) { _services = services; }
    // While the page is shown, every applied theme makes it re-read its sprites; may stay null
    // (a scene without a theme chooser).
    void SetThemeChooserController(ThemeChooserController* chooser) {
        _themeChooserController = chooser;
    }

    // The chosen day: Yesterday, Today or Tomorrow; Yesterday (0) until the first selection.
    PageEnum CurrentPageState = PageEnum::Yesterday;

    void SetPagePreferences();
    void Prepearing();
    void AcceptZodiacChanges();
    void SetForecastDescriptions();
    void OnIncreaseButtonDown();
    void OnDecreaseButtonDown();
    void OnYesterdayButtonDown();
    void OnTodayButtonDown();
    void OnTomorrowButtonDown();
    void SetDate(const engine::DateTime& dateTime);
    void SetTodayText();
    void SetYesterdayText();
    void SetTomorrowText();
    void SetDeafultUIAppearence();
    void SetupSprites();
    void FixLayout();
    engine::Routine ChangingDateAnim(std::function<void()> changeButtAction);

    std::string GetCurrentTextDate() const;
    std::string GetZodiacDorecastDescription() const;
    const Zodiac* GetCurrentZodiacAppearence() const { return _currentZodiac; }
    int ZodiacIndex() const { return _zodiacIndex; }

protected:
    void OnShown() override;
    void OnHidden() override;
    void Start() override;
    void Update(float deltaSeconds) override;

private:
    struct DayObjects {
        PageEnum state;
        engine::Image* button;
        engine::Text* caption;
        void (MainPage::*setter)();
        AmplitudeEnum event;
    };
    void SelectDay(const DayObjects& day);
    void LoadThreeDays();
    // Reloads the three records when the local date is no longer the one they were loaded for.
    bool ReloadIfTheDateChanged();
    void ShowSignHeader();
    void FadeInPicture();
    engine::DateTime Now() const;

    Elements _ui;
    Settings _settings;
    Services _services;

    const Zodiac* _currentZodiac = nullptr;
    int _zodiacIndex = 0;
    engine::DateTime _recordsDate; // the "today" of the three records
    ZodiacForecastDescrtiption _zodiacForecastYesterdayDescrtiption;
    ZodiacForecastDescrtiption _zodiacForecastTodayDescrtiption;
    ZodiacForecastDescrtiption _zodiacForecastTomorrowDescrtiption;
    std::shared_ptr<const engine::Sprite> _defaultButtonSprite;
    std::shared_ptr<const engine::Sprite> _pressedButtonSprite;
    engine::Color _defaultButtonTextColor;
    engine::Color _pressedButtonTextColor;
    ThemeChooserController* _themeChooserController = nullptr;
    std::size_t _themeChoosedToken = 0;
};

} // namespace selvanor
