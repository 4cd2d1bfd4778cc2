/*
 * Builds the app around an engine scene that is not yet assembled. Build starts the profile and
 * layout loading on other threads, reads the sign table and captions meanwhile, then joins the
 * finished layouts to the scene and lets the units wire them. Handlers are bound and captions
 * translated last, when the whole tree exists. A failed step ends the build with an error, while
 * lesser problems are collected as warnings. The services are members of this class and the
 * scene's components refer to them, so their order of creation matters.
 */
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

// The caption languages LoadContent asks the localization service to load from the i18n folder.
constexpr std::array<const char*, 2> Languages = {"Russian", "English"};

// A missing or unreadable colour file does not stop the start: it is logged and a default-built
// table is used.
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

// Members are built in the order the header declares them, not the order written here. `_settings`
// comes before the services because `settings` has been moved from by then, so they must read the
// member. `_dataManager` must likewise precede `_spriteManager`, and `_texts` must precede
// `_dataParser`. The time callbacks ask the scene's clock at each call, so a fixed or scripted
// clock also governs the times these services see.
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
      _vibrationManager(haptics) {
    // A theme's colours are read when a text first asks for one of them: a start reads one file.
    _themeTextColorManager = std::make_unique<ThemeTextColorManager>(
        _dataManager,
        [&resources](std::string_view name) {
            // The theme's name picks the file: "Night" would look for themes/colors/Night.json in
            // the resource roots.
            const std::string file = "themes/colors/" + std::string(name) + ".json";
            const auto path = resources.FindFile(file);
            return path ? LoadThemeTextColorSO(*path)
                        : engine::Result<ThemeTextColorSO>(engine::Error{"no " + file});
        },
        [](const std::string& line) { engine::LogLine("selvanor: " + line); });
}

// Defined here because the header only forward-declares the layout loader and prefetch, and their
// unique_ptr members need the complete types to be destroyed.
AppScene::~AppScene() = default;

engine::Result<std::unique_ptr<AppScene>>
AppScene::Build(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
                engine::Haptics& haptics, std::vector<std::string>& warnings) {
    return Build(scene, resources, std::move(settings), haptics, warnings, MakeAssemblyUnits());
}

engine::Result<std::unique_ptr<AppScene>>
AppScene::Build(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
                engine::Haptics& haptics, std::vector<std::string>& warnings,
                std::vector<std::unique_ptr<AssemblyUnit>> units) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<AppScene> app(new AppScene(scene, resources, std::move(settings), haptics));
    // The profile is deciphered on another thread while the scene is assembled; the start step
    // of the first frame takes it.
    app->_dataManager.PrefetchData();
    // Must come before BeginAssembly, which asks the units for their factories and layouts.
    app->_units = std::move(units);
    // The layouts load on other threads while the content is read here.
    app->BeginAssembly();
    if (auto ok = app->LoadContent(warnings); !ok) {
        return engine::Error{ok.ErrorMessage()};
    }
    if (auto ok = app->BuildPages(warnings); !ok) {
        return engine::Error{ok.ErrorMessage()};
    }
    return app;
}

MainPage& AppScene::GetMainPage() {
    // Valid only once a unit has provided a MainPage, since Find returns null until then.
    return *Find<MainPage>();
}

// Only the sign table is essential: without a readable data/signs.json this returns an error.
// Missing or faulty captions add a warning and the start goes on.
engine::Result<bool> AppScene::LoadContent(std::vector<std::string>& warnings) {
    // The content store's own problems are the user's business; its traces of every lookup only
    // a developer's (SELVANOR_DEBUG=1).
    const char* debug = std::getenv("SELVANOR_DEBUG");
    // Only the exact value "1" turns tracing on; without it, just the lines that begin with
    // "DataParser:" reach the log.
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

    // The first resource root with an i18n folder holds the captions.
    std::optional<std::filesystem::path> i18n;
    // Roots are not merged: RunApp puts the --resources folders ahead of the built-in ones, so an
    // i18n folder there replaces the built-in captions as a whole. The error code keeps an
    // unreadable root from throwing; it is simply passed over.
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
    // The token and the language are set here, ahead of the TranslateAll call in BuildPages.
    _localization.SetToken("{app}", "Selvanor");
    _localization.StartWith(&_preferences, _settings.language);
    return true;
}

// Sets up all that the layout threads need, then starts them as its last step. It runs before
// LoadContent so that the two overlap.
void AppScene::BeginAssembly() {
    engine::Element& root = _scene.Root();
    _stateMachine = &root.AddComponent<PageStateMachine>();
    // The profile is loaded by this start step, not during assembly, so units must not count on
    // profile data in Assemble or Connect.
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
    // This class creates the localization manager itself, so it also has to provide it to the
    // context; no unit does.
    _context->Provide(*_localizationManager);

    _loader = std::make_unique<engine::LayoutLoader>(&_resources);
    _loader->AddFactory("themeObject", [this](engine::Element& element, const nlohmann::json& w) {
        // Checked first because reading a code that is not a string would throw; nothing is added
        // to the element in that case.
        if (!w.contains("code") || !w["code"].is_string()) {
            return std::string("a themeObject needs a \"code\"");
        }
        element.AddComponent<ThemeObject>(_spriteManager, w["code"].get<std::string>());
        return std::string();
    });
    // Every unit's factories must be registered before the prefetch below starts, as its threads
    // build layouts with this loader.
    for (auto& unit : _units) {
        unit->AddFactories(*_context, *_loader);
        for (auto& entry : unit->Layouts()) {
            _wanted.push_back(std::move(entry));
        }
    }
    // Lower layers come first, and a stable sort keeps the units' order within a layer: A, B, C on
    // layers 2, 0, 2 become B, A, C. LoadLayouts adds them to the root in this order.
    std::stable_sort(_wanted.begin(), _wanted.end(),
                     [](const LayoutEntry& a, const LayoutEntry& b) { return a.layer < b.layer; });
    // Reading, parsing and building the layouts is most of the assembly: a few threads do it
    // ahead (the factories only create components; the trees join the scene in LoadLayouts).
    std::vector<std::string> names;
    for (const LayoutEntry& w : _wanted) {
        names.push_back(w.name);
    }
    _prefetch = std::make_unique<engine::LayoutPrefetch>(*_loader, std::move(names),
                                                         engine::LayoutPrefetch::DefaultThreads());
}

// Joins the prefetched trees to the scene on the calling thread, in layer order, whatever order
// the threads finished in.
engine::Result<bool> AppScene::LoadLayouts(std::vector<std::string>& warnings) {
    engine::Element& root = _scene.Root();
    for (const LayoutEntry& w : _wanted) {
        // Each name can be used once, as the context finds layouts by name.
        if (_context->Layout(w.name) != nullptr) {
            return engine::Error{"the layout \"" + w.name + "\" is asked for twice"};
        }
        auto layout = _prefetch->Take(w.name);
        if (!layout) {
            return engine::Error{layout.ErrorMessage()};
        }
        warnings.insert(warnings.end(), layout->warnings.begin(), layout->warnings.end());
        // Canvas settings are shared by the whole scene: if several layouts carry them, the last
        // in layer order wins.
        if (layout->canvas) {
            engine::Canvas& canvas = _scene.RootCanvas();
            canvas.ReferenceWidth = layout->canvas->referenceWidth;
            canvas.ReferenceHeight = layout->canvas->referenceHeight;
            canvas.Match = layout->canvas->match;
            canvas.Fit = layout->canvas->fit;
        }
        _context->AddLayout(w.name, root.AddChild(std::move(layout->root)));
    }
    // The prefetch works through the loader, so it has to go first.
    _prefetch.reset();
    _loader.reset();
    // RunApp set this size before the layouts changed the root canvas; it is set again now that
    // the canvas has its new reference values.
    _scene.SetScreenSize(_scene.ScreenWidth(), _scene.ScreenHeight());
    return true;
}

// The steps depend on each other: layouts first, then theme texts, units, captions and handlers.
engine::Result<bool> AppScene::BuildPages(std::vector<std::string>& warnings) {
    engine::Element& root = _scene.Root();
    if (auto ok = LoadLayouts(warnings); !ok) {
        return ok;
    }
    // Visits the tree as the layouts left it, so a text that a unit creates later in Assemble gets
    // no ThemeText from here.
    AddThemedTexts(root);
    for (auto& unit : _units) {
        if (auto ok = unit->Assemble(*_context); !ok) {
            return engine::Error{std::string(unit->Name()) + ": " + ok.ErrorMessage()};
        }
    }
    // A second pass, so that a unit can connect to parts another unit made in Assemble, whatever
    // their order.
    for (auto& unit : _units) {
        if (auto ok = unit->Connect(*_context); !ok) {
            return engine::Error{std::string(unit->Name()) + ": " + ok.ErrorMessage()};
        }
    }

    // Comes after both passes, so that elements the units added are in the tree too.
    _localization.Attach(root);
    _localization.TranslateAll();
    for (const auto& problem : _context->Handlers().Problems()) {
        warnings.push_back(problem);
    }
    // Names are matched only after the units have had both passes to register handlers. A problem
    // here is a warning and does not stop the start.
    for (auto& problem : engine::BindHandlers(root, _context->Handlers())) {
        warnings.push_back(std::move(problem));
    }
    for (auto& line : _context->Warnings()) {
        warnings.push_back(std::move(line));
    }
    return true;
}

// Gives a ThemeText to each text whose role is a member of TextTypeEnum. Negative and unknown
// roles are skipped, which also keeps the cast to the enum valid.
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
