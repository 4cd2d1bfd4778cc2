#pragma once
// The app's scene: the scene-wide services, the pages laid out from resources/layouts/, and the
// components wired to them once, when the scene is assembled. The services live here, outside
// the engine's scene, and must outlive it: keep the AppScene until the scene is destroyed.
//
// Start order (lower first): the profile load, the language, then the navigation start-up, and
// only then the pages' own first starts.

#include "content/DataParser.h"
#include "content/ResourceTextSource.h"
#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "core/JsonLinesAnalyticsSink.h"
#include "core/ZodiacPoolerManager.h"
#include "engine/Resources.h"
#include "engine/Result.h"
#include "services/LocalizationService.h"
#include "services/VibrationManager.h"
#include "theme/SpriteManager.h"
#include "theme/ThemeTextColorManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Element;
class Haptics;
class Scene;
} // namespace engine

namespace selvanor {

class ForecastSwitcher;
class LocalizationManager;
class MainPage;
class PagesController;
class PageStateMachine;

struct AppSceneSettings {
    std::filesystem::path dataDir;
    std::string savePassword;
    bool analytics = true;
};

// Start orders of the start-up steps.
namespace StartOrder {
inline constexpr int ProfileLoad = 0;
inline constexpr int Language = 10;
inline constexpr int Navigation = 100;
inline constexpr int Pages = 200;
} // namespace StartOrder

class AppScene {
public:
    // Adds the pages and components to the (not yet assembled) scene. Problems that leave the app
    // usable (a missing picture, say) are appended to `warnings`; a missing layout or sign table
    // is an error.
    static engine::Result<std::unique_ptr<AppScene>>
    Build(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
          engine::Haptics& haptics, std::vector<std::string>& warnings);

    DataManager& Data() { return _dataManager; }
    DataParser& Parser() { return _dataParser; }
    MainPage& GetMainPage() { return *_mainPage; }
    PageStateMachine& StateMachine() { return *_stateMachine; }
    LocalizationService& Localization() { return _localization; }

private:
    AppScene(engine::Scene& scene, const engine::Resources& resources, AppSceneSettings settings,
             engine::Haptics& haptics);

    engine::Result<bool> LoadContent(std::vector<std::string>& warnings);
    engine::Result<bool> BuildPages(std::vector<std::string>& warnings);
    void AddThemedTexts(engine::Element& root);
    void BindAllHandlers(std::vector<std::string>& warnings);

    engine::Scene& _scene;
    const engine::Resources& _resources;
    AppSceneSettings _settings;

    DataManager _dataManager;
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
    MainPage* _mainPage = nullptr;
    ForecastSwitcher* _forecastSwitcher = nullptr;
    engine::Element* _failurePanel = nullptr;
};

} // namespace selvanor
