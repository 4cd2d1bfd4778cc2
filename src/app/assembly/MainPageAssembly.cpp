// Assembles the main page (forecast of the day, sign arrows, day switcher, language button) and
// the forecast failure panel drawn over every page.

#include "app/assembly/Units.h"
#include "content/DataParser.h"
#include "engine/Image.h"
#include "engine/KeyBinding.h"
#include "engine/Text.h"
#include "navigation/PagesController.h"
#include "pages/main/ForecastSwitcher.h"
#include "pages/main/MainPage.h"
#include "pages/main/MainPageState.h"
#include "services/LocalizationManager.h"
#include "services/VibrationManager.h"
#include "theme/ValentineDayController.h"

namespace selvanor {
namespace {

// Creates the main page and the switcher that decides which day it shows, and connects buttons,
// keys and failed forecasts to them. Day buttons and arrow keys all end in the switcher's
// SetCurrentValue, with 0 for yesterday, 1 for today and 2 for tomorrow, while the sign arrows go
// straight to the page. Assemble builds and registers the components; Connect then adds the theme
// controller and the language handler, which depend on other units. The callbacks capture the
// unit, so it has to outlive them.
class MainPageAssembly : public AssemblyUnit {
public:
    std::string_view Name() const override { return "MainPage"; }

    std::vector<LayoutEntry> Layouts() const override {
        // The failure panel goes to the Panels layer and not to Pages, because it has to be drawn
        // above whichever page is open.
        return {{"MainPage", Layer::Pages}, {"ForecastFailurePanel", Layer::Panels}};
    }

    engine::Result<bool> Assemble(AssemblyContext& context) override {
        engine::Element* pageRoot = context.Layout("MainPage");
        _failurePanel = context.Layout("ForecastFailurePanel");
        if (pageRoot == nullptr || _failurePanel == nullptr) {
            return engine::Error{"the layouts lack the main page or the failure panel"};
        }
        engine::Element& page = *pageRoot;
        SceneServices& s = context.Services();
        MainPage::Elements ui;
        ui._zodiacName = context.Require<engine::Text>(page, "ZodiacName");
        ui._zodiacAppearanceImage = context.Require<engine::Image>(page, "ZodiacPicture");
        ui._zodiacTextDate = context.Require<engine::Text>(page, "ZodiacDate");
        ui._zodiacForecastDescription =
            context.Require<engine::Text>(page, "ForecastPanel/ForecastText");
        ui._yesterdayButton = context.Require<engine::Image>(page, "YesterdayButton");
        ui._todayButton = context.Require<engine::Image>(page, "TodayButton");
        ui._tomorrowButton = context.Require<engine::Image>(page, "TomorrowButton");
        ui._forecastDate = context.Require<engine::Text>(page, "ForecastDate");
        ui._yesterdayText = context.Require<engine::Text>(page, "YesterdayButton/Caption");
        ui._todayText = context.Require<engine::Text>(page, "TodayButton/Caption");
        ui._tomorrowText = context.Require<engine::Text>(page, "TomorrowButton/Caption");
        // Each Require call above notes an absent element in Missing(), so this single test guards
        // them all before the page is created.
        if (!context.Missing().empty()) {
            return engine::Error{"the layouts lack \"" + context.Missing() + "\""};
        }

        // The page and the switcher need each other: the switcher takes the page by reference, and
        // the page takes the switcher among its services. So the page is created with its elements
        // alone, the switcher next, and SetServices closes the circle.
        _mainPage = &page.AddComponent<MainPage>(ui);
        _mainPage->SetStartOrder(StartOrder::Pages);
        _forecastSwitcher = &page.AddComponent<ForecastSwitcher>(*_mainPage, s.vibrationManager);
        _mainPage->SetServices({&s.zodiacPoolerManager, &s.dataParser, &s.spriteManager,
                                &s.amplitudeManager, _forecastSwitcher, &s.themeTextColorManager});
        _mainPageState = &page.AddComponent<MainPageState>();
        context.Pages().SetMainPage(_mainPageState);
        context.Provide(*_mainPage);
        context.Provide(*_mainPageState);
        context.Provide(*_forecastSwitcher);

        // Desktop keys: the arrows switch the day (Page Up / Page Down are the sign arrows' keys
        // in the layout).
        auto& keys = page.AddComponent<engine::KeyBinding>();
        keys.Bind("Left", [this] { StepDay(-1); });
        keys.Bind("Right", [this] { StepDay(+1); });

        // The parser knows nothing of the panel and merely calls this function when a forecast
        // fails. The panel then stays up until the CloseForecastFailure handler hides it.
        s.dataParser.SetFailedObject([this] { _failurePanel->SetShown(true); });

        auto& h = context.Handlers();
        h.Add("OnIncreaseButtonDown", [this] { _mainPage->OnIncreaseButtonDown(); });
        h.Add("OnDecreaseButtonDown", [this] { _mainPage->OnDecreaseButtonDown(); });
        // The day buttons go through the switcher, so a swipe after a tap moves from the day
        // actually shown, and a tap gives the same pulse as a swipe.
        h.Add("SelectYesterday", [this] { _forecastSwitcher->SetCurrentValue(0); });
        h.Add("SelectToday", [this] { _forecastSwitcher->SetCurrentValue(1); });
        h.Add("SelectTomorrow", [this] { _forecastSwitcher->SetCurrentValue(2); });
        h.Add("CloseForecastFailure", [this] { _failurePanel->SetShown(false); });
        return true;
    }

    // The theme controller is passed on even when the lookup finds none, so the state has to
    // accept null.
    engine::Result<bool> Connect(AssemblyContext& context) override {
        _mainPageState->SetValentineDayController(context.Find<ValentineDayController>());
        // Without a localization manager the handler is not registered at all, so the lambda can
        // use its captured pointer without a test.
        if (auto* language = context.Find<LocalizationManager>()) {
            context.Handlers().Add("ChangeLanguageOnClick",
                                   [language] { language->ChangeLanguageOnClick(); });
        }
        return true;
    }

private:
    // Left: the day before the one shown (not before yesterday), Right: the day after.
    void StepDay(int step) {
        // The step counts from the day on show, and a result outside 0 to 2 is dropped instead of
        // wrapping round. From today, 1, Right gives 2 and shows tomorrow; pressed again it gives
        // 3 and nothing changes.
        const int day = _forecastSwitcher->CurrentForecastValue() + step;
        if (day >= 0 && day <= 2) {
            _forecastSwitcher->SetCurrentValue(day);
        }
    }

    // These four pointers are set in Assemble and own nothing. The elements keep the components,
    // and the context supplies the failure panel.
    MainPage* _mainPage = nullptr;
    MainPageState* _mainPageState = nullptr;
    ForecastSwitcher* _forecastSwitcher = nullptr;
    engine::Element* _failurePanel = nullptr;
};

} // namespace

std::unique_ptr<AssemblyUnit> MakeMainPageAssembly() {
    return std::make_unique<MainPageAssembly>();
}

} // namespace selvanor
