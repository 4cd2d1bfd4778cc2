#pragma once
// What a feature's assembly unit (src/app/assembly/) works with while the scene is put together:
// the scene and its resources, the scene-wide services, the loaded page layouts by name, the
// handler registry that layouts' handler names are bound from, and the navigation controller and
// state machine. Parts that one feature builds and another needs (an ads service, the seasonal
// controller) are handed over by type: the builder calls Provide, a later unit calls Find.

#include "app/AppSceneSettings.h"
#include "engine/HandlerRegistry.h"

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {
class Element;
class Haptics;
class Resources;
class Scene;
} // namespace engine

namespace selvanor {

class AmplitudeManager;
class DataManager;
class PreferenceStore;
class DataParser;
class LocalizationService;
class PagesController;
class PageStateMachine;
class SpriteManager;
class ThemeTextColorManager;
class VibrationManager;
class ZodiacPoolerManager;

// The scene-wide services; they outlive the scene.
struct SceneServices {
    DataManager& dataManager;
    DataParser& dataParser;
    ZodiacPoolerManager& zodiacPoolerManager;
    SpriteManager& spriteManager;
    ThemeTextColorManager& themeTextColorManager;
    AmplitudeManager& amplitudeManager;
    LocalizationService& localization;
    VibrationManager& vibrationManager;
    engine::Haptics& haptics;
    // The one preference store of the data folder: never open a second one on it.
    PreferenceStore& preferences;
    const AppSceneSettings& settings;
};

class AssemblyContext {
public:
    AssemblyContext(engine::Scene& scene, const engine::Resources& resources,
                    SceneServices services, PageStateMachine& stateMachine,
                    PagesController& pagesController)
        : _scene(scene), _resources(resources), _services(services), _stateMachine(stateMachine),
          _pagesController(pagesController) {}

    engine::Scene& Scene() { return _scene; }
    const engine::Resources& Resources() const { return _resources; }
    SceneServices& Services() { return _services; }
    engine::HandlerRegistry& Handlers() { return _handlers; }
    const engine::HandlerRegistry& Handlers() const { return _handlers; }
    PageStateMachine& StateMachine() { return _stateMachine; }
    PagesController& Pages() { return _pagesController; }

    // The root element of a loaded layout ("MainPage"); null when no unit asked for it.
    engine::Element* Layout(std::string_view name) const;
    void AddLayout(std::string name, engine::Element& root) { _layouts[std::move(name)] = &root; }

    // The component on the element at `path` below `root`; on a miss remembers the first missing
    // path (see Missing) and returns null, so a unit can look up all its parts, then check once.
    template <class T> T* Require(engine::Element& root, std::string_view path);
    // "Page/Path" of the first part Require did not find; empty when all were there.
    const std::string& Missing() const { return _missing; }

    // A problem that leaves the app usable; logged once the scene is assembled.
    void Warn(std::string line) { _warnings.push_back(std::move(line)); }
    std::vector<std::string>& Warnings() { return _warnings; }

    template <class T> void Provide(T& part) { _parts[std::type_index(typeid(T))] = &part; }
    template <class T> T* Find() const {
        const auto it = _parts.find(std::type_index(typeid(T)));
        return it == _parts.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    engine::Scene& _scene;
    const engine::Resources& _resources;
    SceneServices _services;
    PageStateMachine& _stateMachine;
    PagesController& _pagesController;
    engine::HandlerRegistry _handlers;
    std::map<std::string, engine::Element*, std::less<>> _layouts;
    std::map<std::type_index, void*> _parts;
    std::string _missing;
    std::vector<std::string> _warnings;
};

} // namespace selvanor

#include "engine/Element.h"

namespace selvanor {

inline engine::Element* AssemblyContext::Layout(std::string_view name) const {
    const auto it = _layouts.find(name);
    return it == _layouts.end() ? nullptr : it->second;
}

template <class T> T* AssemblyContext::Require(engine::Element& root, std::string_view path) {
    engine::Element* element = path.empty() ? &root : root.Find(path);
    T* component = element != nullptr ? element->template GetComponent<T>() : nullptr;
    if (component == nullptr && _missing.empty()) {
        _missing = root.Name() + (path.empty() ? "" : "/" + std::string(path));
    }
    return component;
}

} // namespace selvanor
