#pragma once
// The app's resource loader as the forecast store's text source: texts/<path>.json under the
// resource roots, with the engine's path checks (only plain relative paths reach the file system).

#include "content/TextSource.h"
#include "engine/Resources.h"

namespace selvanor {

class ResourceTextSource : public TextSource {
public:
    // `resources` must outlive the source.
    explicit ResourceTextSource(const engine::Resources& resources) : _resources(&resources) {}

    std::optional<std::string> Load(std::string_view path) const override {
        auto text = _resources->ReadText(path);
        if (!text) {
            return std::nullopt;
        }
        return std::move(*text);
    }

private:
    const engine::Resources* _resources;
};

} // namespace selvanor
