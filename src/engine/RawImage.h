#pragma once
// Shows an in-memory picture (such as a screen capture) stretched over its rectangle.

#include "engine/Graphic.h"

#include <memory>

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<const Texture> texture);
    void Draw(Renderer& renderer, int screenHeight) const override;

private:
    std::shared_ptr<const Texture> _texture;
};

} // namespace engine
