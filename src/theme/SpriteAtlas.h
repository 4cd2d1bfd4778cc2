#pragma once
// A read-only set of sprites under unique names: one folder sprites/<name>/ of the resources.
// Asking for a name it lacks yields no sprite.

#include "engine/Renderer.h"
#include "engine/Resources.h"

#include <memory>
#include <string>
#include <string_view>

namespace selvanor {

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    SpriteAtlas(const engine::Resources& resources, std::string name)
        : _resources(&resources), _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    std::shared_ptr<const engine::Sprite> GetSprite(std::string_view spriteName) const {
        return _resources ? _resources->FindSprite(_name, spriteName) : nullptr;
    }

private:
    const engine::Resources* _resources = nullptr;
    std::string _name;
};

} // namespace selvanor
