#pragma once
// The app's resource loader as the forecast store's text source: texts/<path>.json under the
// resource roots, with the engine's path checks (only plain relative paths reach the file system).
// The last few texts read are kept: the main page asks for one month several times over at start
// (yesterday, today, tomorrow, the share page), and resources do not change while the app runs.

#include "content/TextSource.h"
#include "engine/Resources.h"

#include <deque>
#include <utility>

namespace selvanor {

class ResourceTextSource : public TextSource {
public:
    static constexpr std::size_t Kept = 4;

    // `resources` must outlive the source.
    explicit ResourceTextSource(const engine::Resources& resources) : _resources(&resources) {}

    std::optional<std::string> Load(std::string_view path) const override {
        for (const auto& [kept, text] : _recent) {
            if (kept == path) {
                return text;
            }
        }
        auto text = _resources->ReadText(path);
        if (!text) {
            return std::nullopt;
        }
        _recent.emplace_front(std::string(path), *text);
        if (_recent.size() > Kept) {
            _recent.pop_back();
        }
        return std::move(*text);
    }

private:
    const engine::Resources* _resources;
    mutable std::deque<std::pair<std::string, std::string>> _recent;
};

} // namespace selvanor
