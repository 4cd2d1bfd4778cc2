#pragma once
// Gives the image of its element the current theme's sprite for an authored code, each time the
// element is shown.

#include "engine/Component.h"

#include <string>

namespace engine {
class Image;
}

namespace selvanor {

class SpriteManager;

class ThemeObject : public engine::Component {
public:
    ThemeObject(const SpriteManager& spriteManager, std::string spriteCode)
        : _spriteManager(&spriteManager), _spriteCode(std::move(spriteCode)) {}

    void ApplyTheme();
    const std::string& SpriteCode() const { return _spriteCode; }

protected:
    void SetUp() override;
    void OnShown() override { ApplyTheme(); }

private:
    const SpriteManager* _spriteManager;
    std::string _spriteCode;
    engine::Image* _currentImage = nullptr;
};

} // namespace selvanor
