#pragma once
// The picture of a sign asset, looked up in the resources of the component's scene; none outside
// a scene or when no atlas holds it.

#include "core/Zodiac.h"
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <memory>

namespace selvanor {

inline std::shared_ptr<const engine::Sprite> SignSprite(const engine::Component& owner,
                                                        const Zodiac& zodiac) {
    const engine::Scene* scene = owner.GetScene();
    const engine::Resources* resources = scene ? scene->GetResources() : nullptr;
    const SpriteRef& sprite = zodiac.GetSprite();
    return resources && !sprite.Empty() ? resources->FindSprite(sprite.Atlas, sprite.Name)
                                        : nullptr;
}

} // namespace selvanor
