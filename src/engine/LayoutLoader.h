#pragma once
// Builds an element tree with widgets from a layout file (JSON; the format is described in
// docs/LAYOUT.md). Button and scroll-view handlers are authored by name and bound afterwards,
// once the app has created the components that own them:
//
//     engine::LayoutLoader loader(&resources);
//     auto layout = loader.Load("demo");               // resources/layouts/demo.json
//     if (!layout) { report(layout.ErrorMessage()); }
//     scene.Root().AddChild(std::move(layout->root));
//     auto problems = engine::BindHandlers(scene.Root(), {{"OnPlay", [&] { ... }}});
//
// Widget kinds the engine does not know are handed to factories registered by name, so app
// components can be authored in the same file.

#include "engine/Element.h"
#include "engine/HandlerRegistry.h"
#include "engine/Resources.h"
#include "engine/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct CanvasSettings {
    float referenceWidth = 360.0f;
    float referenceHeight = 780.0f;
    float match = 0.5f;
    bool fit = false;
};

struct LayoutFile {
    std::unique_ptr<Element> root;
    std::optional<CanvasSettings> canvas;
    // Problems that do not stop the load, such as a sprite that no atlas holds (the image then
    // has no sprite). One line each, naming the element's path.
    std::vector<std::string> warnings;
};

class LayoutLoader {
public:
    // Adds the components of one widget entry to an element; returns an error line or "".
    using Factory = std::function<std::string(Element&, const nlohmann::json& widget)>;

    explicit LayoutLoader(const Resources* resources = nullptr) : _resources(resources) {}
    void AddFactory(std::string kind, Factory factory);

    // layouts/<name>.json under the resource roots.
    Result<LayoutFile> Load(std::string_view name) const;
    Result<LayoutFile> LoadFile(const std::filesystem::path& file) const;
    // `source` names the text in diagnostics.
    Result<LayoutFile> LoadText(std::string_view json, std::string_view source) const;

private:
    std::string BuildElement(const nlohmann::json& node, Element& element, const std::string& path,
                             std::vector<std::string>& warnings) const;
    std::string AddWidget(const nlohmann::json& widget, Element& element, const std::string& path,
                          std::vector<std::string>& warnings) const;

    const Resources* _resources;
    std::unordered_map<std::string, Factory> _factories;
};

using HandlerMap = std::unordered_map<std::string, std::function<void()>>;

// Connects the authored handler names of every button (click) and scroll view (begin and end of
// drag) below `root` to the map. Returns one line per name the map lacks, naming the element;
// empty when everything was bound.
std::vector<std::string> BindHandlers(Element& root, const HandlerMap& handlers);

} // namespace engine
