#pragma once
// Gives the slider of its element the current theme's track and fill pictures each time the
// element is shown.

#include "engine/Component.h"

#include <string>

namespace selvanor {

class SpriteManager;

class ThemedSlider : public engine::Component {
public:
    ThemedSlider(const SpriteManager& spriteManager, std::string trackCode, std::string fillCode)
        : _spriteManager(&spriteManager), _trackCode(std::move(trackCode)),
          _fillCode(std::move(fillCode)) {}

    void ApplyTheme();

protected:
    void OnShown() override { ApplyTheme(); }

private:
    const SpriteManager* _spriteManager;
    std::string _trackCode, _fillCode;
};

} // namespace selvanor
