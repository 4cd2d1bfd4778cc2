#pragma once
// The sliding male/female toggle of the compatibility choice page. It listens to the page's sex
// changes: each one slides the knob to the other side and swaps its picture at once.

#include "engine/Component.h"
#include "engine/Renderer.h"

#include <memory>

namespace engine {
class Image;
}

namespace selvanor {

class CompatibilityChoosePage;
class SpriteManager;

class SwitchButton : public engine::Component {
public:
    struct Elements {
        engine::Image* _toggleImage = nullptr;     // the knob
        engine::Image* _backgroundImage = nullptr; // the track
    };
    struct Settings {
        bool _isLeftSide = true; // left = male
        float _timeToSwitch = 0.5f;
    };

    SwitchButton(Elements elements, const SpriteManager& spriteManager)
        : _ui(elements), _spriteManager(&spriteManager) {}
    SwitchButton(Elements elements, const SpriteManager& spriteManager, Settings settings)
        : _ui(elements), _settings(settings), _spriteManager(&spriteManager) {}

    // Slides the knob to the other side and swaps its picture.
    void SwitchButtonDown();

    bool IsLeftSide() const { return _settings._isLeftSide; }
    float OnX() const { return onX; }

protected:
    // Finds the scene's choice page and subscribes to its sex changes.
    void SetUp() override;
    void OnShown() override;

private:
    Elements _ui;
    Settings _settings;
    std::shared_ptr<const engine::Sprite> _maleSprite, _femaleSprite;
    const SpriteManager* _spriteManager;
    float onX = 0.0f; // half the knob's free travel, layout units
    CompatibilityChoosePage* _compatibilityChoosePage = nullptr;
};

} // namespace selvanor
