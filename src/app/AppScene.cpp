#include "app/AppScene.h"

#include "app/StartStep.h"
#include "app/assembly/Units.h"
#include "engine/Canvas.h"
#include "engine/LayoutLoader.h"
#include "engine/LayoutPrefetch.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "navigation/PageStateMachine.h"
#include "navigation/PagesController.h"
#include "pages/main/MainPage.h"
#include "services/LocalizationManager.h"
#include "theme/ThemeObject.h"
#include "theme/ThemeText.h"
#include "theme/ValentineItems.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace selvanor {
namespace {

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

} // namespace

AppScene::AppScene(engine::Scene& scene, const engine::Resources& resources,
                   AppSceneSettings settings, engine::Haptics& haptics)
    : _scene(scene), _resources(resources), _settings(std::move(settings)), _haptics(haptics),
      _dataManager(_settings.dataDir, _settings.savePassword,
                   [&scene] { return scene.GetClock().Now(); }),
      _preferences(_settings.dataDir, [&scene] { return scene.GetClock().Now(); }),
      _analyticsSink(
          _settings.dataDir, [&scene] { return scene.GetClock().Now(); }, _settings.analytics),
      _amplitudeManager(&_analyticsSink), _texts(resources),
      _dataParser(_texts, LoadJapanColors(resources)),
      _spriteManager(_dataManager, SpriteManager::StandardAtlases(resources)),
      _vibrationManager(haptics) {}

engine::Result<std::unique_ptr<AppScene>>
AppScene::Build(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
                engine::Haptics& haptics, std::vector<std::string>& warnings) {
    return Build(scene, resources, std::move(settings), haptics, warnings, MakeAssemblyUnits());
}

engine::Result<std::unique_ptr<AppScene>>
AppScene::Build(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
                engine::Haptics& haptics, std::vector<std::string>& warnings,
                std::vector<std::unique_ptr<AssemblyUnit>> units) {
    std::unique_ptr<AppScene> app(new AppScene(scene, resources, std::move(settings), haptics));
    app->_units = std::move(units);
    if (auto ok = app->LoadContent(warnings); !ok) {
        return engine::Error{ok.ErrorMessage()};
    }
    if (auto ok = app->BuildPages(warnings); !ok) {
        return engine::Error{ok.ErrorMessage()};
    }
    return app;
}

MainPage& AppScene::GetMainPage() {
    return *Find<MainPage>();
}

engine::Result<bool> AppScene::LoadContent(std::vector<std::string>& warnings) {
    // The content store's own problems are the user's business; its traces of every lookup only
    // a developer's (SELVANOR_DEBUG=1).
    const char* debug = std::getenv("SELVANOR_DEBUG");
    const bool tracing = debug != nullptr && std::string_view(debug) == "1";
    _dataParser.SetDebugLog([tracing](std::string_view line) {
        if (tracing || line.starts_with("DataParser:")) {
            engine::LogLine(line);
        }
    });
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

    // The first resource root with an i18n folder holds the captions.
    std::optional<std::filesystem::path> i18n;
    for (const auto& root : _resources.Roots()) {
        std::error_code ec;
        if (std::filesystem::is_directory(root / "i18n", ec)) {
            i18n = root / "i18n";
            break;
        }
    }
    if (!i18n) {
        warnings.push_back("no i18n folder in the resources; captions stay as laid out");
    } else if (auto ok = _localization.LoadLanguages(*i18n, {Languages.begin(), Languages.end()});
               !ok) {
        warnings.push_back(ok.ErrorMessage());
    }
    _localization.SetToken("{app}", "Selvanor");
    _localization.StartWith(&_preferences, _settings.language);
    return true;
}

engine::Result<bool> AppScene::LoadLayouts(std::vector<std::string>& warnings) {
    engine::LayoutLoader loader(&_resources);
    loader.AddFactory("themeObject", [this](engine::Element& element, const nlohmann::json& w) {
        if (!w.contains("code") || !w["code"].is_string()) {
            return std::string("a themeObject needs a \"code\"");
        }
        element.AddComponent<ThemeObject>(_spriteManager, w["code"].get<std::string>());
        return std::string();
    });
    struct Wanted {
        LayoutEntry entry;
        std::size_t order;
    };
    std::vector<Wanted> wanted;
    for (auto& unit : _units) {
        unit->AddFactories(*_context, loader);
        for (auto& entry : unit->Layouts()) {
            wanted.push_back({std::move(entry), wanted.size()});
        }
    }
    std::stable_sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) {
        return a.entry.layer < b.entry.layer;
    });

    // Reading, parsing and building the layouts is most of the assembly: a few threads do it
    // ahead while the trees are put into the scene here, in layer order.
    std::vector<std::string> names;
    for (const Wanted& w : wanted) {
        names.push_back(w.entry.name);
    }
    engine::LayoutPrefetch prefetch(loader, std::move(names),
                                    engine::LayoutPrefetch::DefaultThreads());
    engine::Element& root = _scene.Root();
    for (const Wanted& w : wanted) {
        if (_context->Layout(w.entry.name) != nullptr) {
            return engine::Error{"the layout \"" + w.entry.name + "\" is asked for twice"};
        }
        auto layout = prefetch.Take(w.entry.name);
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
        _context->AddLayout(w.entry.name, root.AddChild(std::move(layout->root)));
    }
    _scene.SetScreenSize(_scene.ScreenWidth(), _scene.ScreenHeight());
    return true;
}

engine::Result<bool> AppScene::BuildPages(std::vector<std::string>& warnings) {
    engine::Element& root = _scene.Root();
    _stateMachine = &root.AddComponent<PageStateMachine>();
    auto& load = root.AddComponent<StartStep>([this] { _dataManager.LoadData(); });
    load.SetStartOrder(StartOrder::ProfileLoad);
    _localizationManager = &root.AddComponent<LocalizationManager>(_localization);
    _localizationManager->SetStartOrder(StartOrder::Language);
    _pagesController =
        &root.AddComponent<PagesController>(*_stateMachine, _dataManager, _amplitudeManager);
    _pagesController->SetStartOrder(StartOrder::Navigation);

    SceneServices services{_dataManager,
                           _dataParser,
                           _zodiacPoolerManager,
                           _spriteManager,
                           *_themeTextColorManager,
                           _amplitudeManager,
                           _localization,
                           _vibrationManager,
                           _haptics,
                           _preferences,
                           _settings};
    _context = std::make_unique<AssemblyContext>(_scene, _resources, services, *_stateMachine,
                                                 *_pagesController);
    _context->Provide(*_localizationManager);

    if (auto ok = LoadLayouts(warnings); !ok) {
        return ok;
    }
    AddThemedTexts(root);
    for (auto& unit : _units) {
        if (auto ok = unit->Assemble(*_context); !ok) {
            return engine::Error{std::string(unit->Name()) + ": " + ok.ErrorMessage()};
        }
    }
    for (auto& unit : _units) {
        if (auto ok = unit->Connect(*_context); !ok) {
            return engine::Error{std::string(unit->Name()) + ": " + ok.ErrorMessage()};
        }
    }

    _localization.Attach(root);
    _localization.TranslateAll();
    for (const auto& problem : _context->Handlers().Problems()) {
        warnings.push_back(problem);
    }
    for (auto& problem : engine::BindHandlers(root, _context->Handlers())) {
        warnings.push_back(std::move(problem));
    }
    for (auto& line : _context->Warnings()) {
        warnings.push_back(std::move(line));
    }
    return true;
}

void AppScene::AddThemedTexts(engine::Element& root) {
    root.Visit([this](engine::Element& element) {
        auto* text = element.GetComponent<engine::Text>();
        // A seasonal label paints itself, in the theme's colour outside the season.
        if (element.GetComponent<ValentineTextItem>() != nullptr) {
            return;
        }
        if (text != nullptr && text->Role() >= 0 && IsEnumMember<TextTypeEnum>(text->Role())) {
            element.AddComponent<ThemeText>(*text, *_themeTextColorManager,
                                            static_cast<TextTypeEnum>(text->Role()));
        }
    });
}

} // namespace selvanor
