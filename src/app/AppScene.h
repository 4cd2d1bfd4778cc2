#pragma once
// The app's scene: the scene-wide services, the pages laid out from resources/layouts/, and the
// components wired to them once, when the scene is assembled. The services live here, outside
// the engine's scene, and must outlive it: keep the AppScene until the scene is destroyed.
//
// Each feature assembles its own part in a unit of src/app/assembly/ (see AssemblyUnit.h); this
// class creates the services, the state machine and the navigation controller, runs the units,
// then binds the handler names and translates the captions.
//
// Start order (lower first): the profile load, the language, the seasonal mode, then the
// navigation start-up, and only then the pages' own first starts.

#include "app/AppSceneSettings.h"
#include "app/AssemblyContext.h"
#include "app/AssemblyUnit.h"
#include "content/DataParser.h"
#include "content/ResourceTextSource.h"
#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "core/JsonLinesAnalyticsSink.h"
#include "core/PreferenceStore.h"
#include "core/ZodiacPoolerManager.h"
#include "engine/Resources.h"
#include "engine/Result.h"
#include "services/LocalizationService.h"
#include "services/VibrationManager.h"
#include "theme/SpriteManager.h"
#include "theme/ThemeTextColorManager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Element;
class Haptics;
class LayoutLoader;
class LayoutPrefetch;
class Scene;
} // namespace engine

namespace selvanor {

class LocalizationManager;
class MainPage;
class PagesController;
class PageStateMachine;

class AppScene {
public:
    // Adds the pages and components to the (not yet assembled) scene. Problems that leave the app
    // usable (a missing picture, say) are appended to `warnings`; a missing layout or sign table
    // is an error.
    static engine::Result<std::unique_ptr<AppScene>>
    Build(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
          engine::Haptics& haptics, std::vector<std::string>& warnings);
    // The same with only the given units (MakeAssemblyUnits() is the whole app); a benchmark
    // assembles the main page alone this way.
    static engine::Result<std::unique_ptr<AppScene>>
    Build(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
          engine::Haptics& haptics, std::vector<std::string>& warnings,
          std::vector<std::unique_ptr<AssemblyUnit>> units);

    ~AppScene();
    AppScene(const AppScene&) = delete;
    AppScene& operator=(const AppScene&) = delete;

    DataManager& Data() { return _dataManager; }
    DataParser& Parser() { return _dataParser; }
    MainPage& GetMainPage();
    PageStateMachine& StateMachine() { return *_stateMachine; }
    PagesController& Pages() { return *_pagesController; }
    LocalizationService& Localization() { return _localization; }
    AmplitudeManager& Amplitude() { return _amplitudeManager; }
    // A part a unit provided (the moon page, the seasonal controller); null when none did.
    template <class T> T* Find() const { return _context ? _context->Find<T>() : nullptr; }
    const engine::HandlerRegistry& Handlers() const { return _context->Handlers(); }
    // The one preference store of the data folder (a second one would overwrite its keys).
    PreferenceStore& Preferences() { return _preferences; }

private:
    AppScene(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
             engine::Haptics& haptics);

    void BeginAssembly();
    engine::Result<bool> LoadContent(std::vector<std::string>& warnings);
    engine::Result<bool> BuildPages(std::vector<std::string>& warnings);
    engine::Result<bool> LoadLayouts(std::vector<std::string>& warnings);
    void AddThemedTexts(engine::Element& root);

    engine::Scene& _scene;
    const engine::Resources& _resources;
    AppSceneSettings _settings;
    engine::Haptics& _haptics;

    DataManager _dataManager;
    PreferenceStore _preferences;
    JsonLinesAnalyticsSink _analyticsSink;
    AmplitudeManager _amplitudeManager;
    ZodiacPoolerManager _zodiacPoolerManager;
    ResourceTextSource _texts;
    DataParser _dataParser;
    SpriteManager _spriteManager;
    std::unique_ptr<ThemeTextColorManager> _themeTextColorManager;
    LocalizationService _localization;
    VibrationManager _vibrationManager;

    PageStateMachine* _stateMachine = nullptr;
    PagesController* _pagesController = nullptr;
    LocalizationManager* _localizationManager = nullptr;
    std::unique_ptr<AssemblyContext> _context;
    std::vector<std::unique_ptr<AssemblyUnit>> _units;
    // While the scene is assembled: the layouts wanted, in layer order, and their loading.
    std::vector<LayoutEntry> _wanted;
    std::unique_ptr<engine::LayoutLoader> _loader;
    std::unique_ptr<engine::LayoutPrefetch> _prefetch; // before the loader it uses goes
};

} // namespace selvanor
