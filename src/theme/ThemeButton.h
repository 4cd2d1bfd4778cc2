#pragma once
// One theme's button on the theme chooser: which theme it stands for, its selection mark and,
// while the theme is locked, the badge that says it opens after a rewarded video.

#include "core/Enums.h"
#include "engine/Component.h"

#include <memory>

namespace engine {
class Element;
class Image;
class Sprite;
} // namespace engine

namespace selvanor {

class ThemeButton : public engine::Component {
public:
    // `adsImage` may be null: a theme that was never locked needs no badge.
    ThemeButton(ThemeEnum themeOfButton, engine::Element* adsImage, engine::Image& toggleImage)
        : _themeOfButton(themeOfButton), _adsImage(adsImage), _toggleImage(&toggleImage) {}

    ThemeEnum GetThemeOfButton() const { return _themeOfButton; }
    void SetButtonState(std::shared_ptr<const engine::Sprite> turnSprite);
    // Hides the badge for good: nothing shows it again, since an open theme stays open.
    void RemoveAdsImage();

    engine::Element* AdsImage() const { return _adsImage; }
    engine::Image& ToggleImage() const { return *_toggleImage; }

private:
    ThemeEnum _themeOfButton;
    engine::Element* _adsImage;
    engine::Image* _toggleImage;
};

} // namespace selvanor
