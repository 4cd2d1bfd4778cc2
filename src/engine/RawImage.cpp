/*
 * Holds a shared picture, calls Changed() when it is replaced, and draws it tinted unless it is
 * unset or fully transparent.
 */
#include "engine/RawImage.h"

#include "engine/Element.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
    _texture = std::move(texture);
    Changed();
}

void RawImage::Draw(Renderer& renderer, int screenHeight) const {
    if (!_texture || DrawColor().a <= 0.0f) {
        return;
    }
    renderer.DrawImage(*_texture, GetElement().ScreenRect(screenHeight), DrawColor());
}

} // namespace engine
