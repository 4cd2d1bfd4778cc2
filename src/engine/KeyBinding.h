#pragma once
// Keys bound to functions while the element is shown: a page binds "Left" and "Right" to its day
// switch, say. When several shown bindings (or buttons with keys) answer the same key, the one
// drawn last (topmost) takes it; see Scene::PressKey.

#include "engine/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class KeyBinding : public Component {
public:
    void Bind(std::string key, std::function<void()> action) {
        _bindings.emplace_back(std::move(key), std::move(action));
    }
    bool Binds(std::string_view key) const {
        for (const auto& [name, action] : _bindings) {
            if (name == key) {
                return true;
            }
        }
        return false;
    }
    // Runs the function bound to the key; false when none is.
    bool Press(std::string_view key) const {
        for (const auto& [name, action] : _bindings) {
            if (name == key && action) {
                action();
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::pair<std::string, std::function<void()>>> _bindings;
};

} // namespace engine
