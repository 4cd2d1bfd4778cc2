#include "app/AppScene.h"

#include "app/StartStep.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "navigation/PageStateMachine.h"
#include "navigation/PagesController.h"
#include "pages/main/ForecastSwitcher.h"
#include "pages/main/MainPage.h"
#include "pages/main/MainPageState.h"
#include "services/LocalizationManager.h"
#include "theme/ThemeObject.h"
#include "theme/ThemeText.h"

#include <array>

namespace selvanor {
namespace {

// The layouts of the scene, in drawing order: later ones are on top.
constexpr std::array<const char*, 3> Layouts = {"MainPage", "OnboardingPage",
                                                "ForecastFailurePanel"};

constexpr std::array<const char*, 2> Languages = {"Russian", "English"};

JapanColorsSO LoadJapanColors(const engine::Resources& resources) {
    if (auto file = resources.FindFile("data/japan_colors.json")) {
        if (auto colors = JapanColorsSO::LoadFromFile(*file)) {
            return *colors;
        }
    }
    engine::LogLine(
        "selvanor: no readable data/japan_colors.json; lucky colours fall back to white");
    return JapanColorsSO{};
}

template <class T> T* Require(engine::Element& root, std::string_view path, std::string& missing) {
    engine::Element* element = root.Find(path);
    T* component = element != nullptr ? element->GetComponent<T>() : nullptr;
    if (component == nullptr && missing.empty()) {
        missing = root.Name() + "/" + std::string(path);
    }
    return component;
}

} // namespace

AppScene::AppScene(engine::Scene& scene, const engine::Resources& resources,
                   AppSceneSettings settings, engine::Haptics& haptics)
    : _scene(scene), _resources(resources), _settings(std::move(settings)),
      _dataManager(_settings.dataDir, _settings.savePassword,
                   [&scene] { return scene.GetClock().Now(); }),
      _analyticsSink(
          _settings.dataDir, [&scene] { return scene.GetClock().Now(); }, _settings.analytics),
      _amplitudeManager(&_analyticsSink), _texts(resources),
      _dataParser(_texts, LoadJapanColors(resources)),
      _spriteManager(_dataManager, SpriteManager::StandardAtlases(resources)),
      _vibrationManager(haptics) {}

engine::Result<std::unique_ptr<AppScene>>
AppScene::Build(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
                engine::Haptics& haptics, std::vector<std::string>& warnings) {
    std::unique_ptr<AppScene> app(new AppScene(scene, resources, std::move(settings), haptics));
    if (auto ok = app->LoadContent(warnings); !ok) {
        return engine::Error{ok.ErrorMessage()};
    }
    if (auto ok = app->BuildPages(warnings); !ok) {
        return engine::Error{ok.ErrorMessage()};
    }
    return app;
}

engine::Result<bool> AppScene::LoadContent(std::vector<std::string>& warnings) {
    const auto signs = _resources.FindFile("data/signs.json");
    if (!signs) {
        return engine::Error{"no data/signs.json in the resources"};
    }
    ZodiacLoad zodiacs = LoadZodiacsFromFile(*signs);
    if (!zodiacs.Error.empty()) {
        return engine::Error{signs->string() + ": " + zodiacs.Error};
    }
    _zodiacPoolerManager.SetZodiacs(std::move(zodiacs.Zodiacs));
    _zodiacPoolerManager.SetDataManager(&_dataManager);
    _dataManager.SetCurrentThemes(DefaultAuthoredThemes());

    std::vector<ThemeTextColorSO> themeColors;
    for (const auto& member : EnumMembers<ThemeEnum>::Values) {
        const std::string file = "themes/colors/" + std::string(member.Name) + ".json";
        const auto path = _resources.FindFile(file);
        auto table = path ? LoadThemeTextColorSO(*path)
                          : engine::Result<ThemeTextColorSO>(engine::Error{"no " + file});
        if (table) {
            themeColors.push_back(std::move(*table));
        } else {
            warnings.push_back(table.ErrorMessage() + "; its texts are painted white");
        }
    }
    ThemeTextColorSO valentine;
    const auto valentinePath = _resources.FindFile("themes/colors/Valentine.json");
    auto valentineTable =
        valentinePath
            ? LoadThemeTextColorSO(*valentinePath)
            : engine::Result<ThemeTextColorSO>(engine::Error{"no themes/colors/Valentine.json"});
    if (valentineTable) {
        valentine = std::move(*valentineTable);
    } else {
        warnings.push_back(valentineTable.ErrorMessage());
    }
    _themeTextColorManager = std::make_unique<ThemeTextColorManager>(
        _dataManager, std::move(themeColors), std::move(valentine));

    const auto russian = _resources.FindFile("i18n/Russian.json");
    if (!russian) {
        warnings.push_back("no i18n/Russian.json; captions stay as laid out");
    } else if (auto ok = _localization.LoadLanguages(russian->parent_path(),
                                                     {Languages.begin(), Languages.end()});
               !ok) {
        warnings.push_back(ok.ErrorMessage());
    }
    _localization.SetToken("{app}", "Selvanor");
    return true;
}

engine::Result<bool> AppScene::BuildPages(std::vector<std::string>& warnings) {
    engine::LayoutLoader loader(&_resources);
    loader.AddFactory("themeObject", [this](engine::Element& element, const nlohmann::json& w) {
        if (!w.contains("code") || !w["code"].is_string()) {
            return std::string("a themeObject needs a \"code\"");
        }
        element.AddComponent<ThemeObject>(_spriteManager, w["code"].get<std::string>());
        return std::string();
    });

    engine::Element& root = _scene.Root();
    for (const char* name : Layouts) {
        auto layout = loader.Load(name);
        if (!layout) {
            return engine::Error{layout.ErrorMessage()};
        }
        warnings.insert(warnings.end(), layout->warnings.begin(), layout->warnings.end());
        if (layout->canvas) {
            engine::Canvas& canvas = _scene.RootCanvas();
            canvas.ReferenceWidth = layout->canvas->referenceWidth;
            canvas.ReferenceHeight = layout->canvas->referenceHeight;
            canvas.Match = layout->canvas->match;
            canvas.Fit = layout->canvas->fit;
        }
        root.AddChild(std::move(layout->root));
    }
    _scene.SetScreenSize(_scene.ScreenWidth(), _scene.ScreenHeight());
    AddThemedTexts(root);

    engine::Element& page = *root.Find("MainPage");
    std::string missing;
    MainPage::Elements ui;
    ui._zodiacName = Require<engine::Text>(page, "ZodiacName", missing);
    ui._zodiacAppearanceImage = Require<engine::Image>(page, "ZodiacPicture", missing);
    ui._zodiacTextDate = Require<engine::Text>(page, "ZodiacDate", missing);
    ui._zodiacForecastDescription =
        Require<engine::Text>(page, "ForecastPanel/ForecastText", missing);
    ui._yesterdayButton = Require<engine::Image>(page, "YesterdayButton", missing);
    ui._todayButton = Require<engine::Image>(page, "TodayButton", missing);
    ui._tomorrowButton = Require<engine::Image>(page, "TomorrowButton", missing);
    ui._forecastDate = Require<engine::Text>(page, "ForecastDate", missing);
    ui._yesterdayText = Require<engine::Text>(page, "YesterdayButton/Caption", missing);
    ui._todayText = Require<engine::Text>(page, "TodayButton/Caption", missing);
    ui._tomorrowText = Require<engine::Text>(page, "TomorrowButton/Caption", missing);
    _failurePanel = root.Find("ForecastFailurePanel");
    engine::Element* startPage = root.Find("OnboardingPage");
    if (!missing.empty() || _failurePanel == nullptr || startPage == nullptr) {
        return engine::Error{"the layouts lack \"" +
                             (missing.empty() ? std::string("a page") : missing) + "\""};
    }

    _mainPage = &page.AddComponent<MainPage>(ui);
    _mainPage->SetStartOrder(StartOrder::Pages);
    _forecastSwitcher = &page.AddComponent<ForecastSwitcher>(*_mainPage, _vibrationManager);
    _mainPage->SetServices({&_zodiacPoolerManager, &_dataParser, &_spriteManager,
                            &_amplitudeManager, _forecastSwitcher, _themeTextColorManager.get()});
    auto& mainPageState = page.AddComponent<MainPageState>();

    _stateMachine = &root.AddComponent<PageStateMachine>();
    auto& load = root.AddComponent<StartStep>([this] { _dataManager.LoadData(); });
    load.SetStartOrder(StartOrder::ProfileLoad);
    _localizationManager = &root.AddComponent<LocalizationManager>(_localization);
    _localizationManager->SetStartOrder(StartOrder::Language);
    _pagesController = &root.AddComponent<PagesController>(mainPageState, *startPage,
                                                           *_stateMachine, _dataManager);
    _pagesController->SetStartOrder(StartOrder::Navigation);

    _dataParser.SetFailedObject([this] { _failurePanel->SetShown(true); });
    _localization.Attach(root);
    _localization.TranslateAll();
    BindAllHandlers(warnings);
    return true;
}

void AppScene::AddThemedTexts(engine::Element& root) {
    root.Visit([this](engine::Element& element) {
        auto* text = element.GetComponent<engine::Text>();
        if (text != nullptr && text->Role() >= 0 && IsEnumMember<TextTypeEnum>(text->Role())) {
            element.AddComponent<ThemeText>(*text, *_themeTextColorManager,
                                            static_cast<TextTypeEnum>(text->Role()));
        }
    });
}

void AppScene::BindAllHandlers(std::vector<std::string>& warnings) {
    const engine::HandlerMap handlers{
        {"OnIncreaseButtonDown", [this] { _mainPage->OnIncreaseButtonDown(); }},
        {"OnDecreaseButtonDown", [this] { _mainPage->OnDecreaseButtonDown(); }},
        // The day buttons go through the switcher, so a swipe after a tap moves from the day
        // actually shown, and a tap gives the same pulse as a swipe.
        {"SelectYesterday", [this] { _forecastSwitcher->SetCurrentValue(0); }},
        {"SelectToday", [this] { _forecastSwitcher->SetCurrentValue(1); }},
        {"SelectTomorrow", [this] { _forecastSwitcher->SetCurrentValue(2); }},
        {"ChangeLanguageOnClick", [this] { _localizationManager->ChangeLanguageOnClick(); }},
        {"CloseForecastFailure", [this] { _failurePanel->SetShown(false); }},
    };
    for (auto& problem : engine::BindHandlers(_scene.Root(), handlers)) {
        warnings.push_back(std::move(problem));
    }
}

} // namespace selvanor
