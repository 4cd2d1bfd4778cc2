/*
 * Swaps the button's selection sprite and hides its badge, with nothing to do where the badge is
 * null.
 */
#include "theme/ThemeButton.h"

#include "engine/Element.h"
#include "engine/Image.h"

namespace selvanor {

void ThemeButton::SetButtonState(std::shared_ptr<const engine::Sprite> turnSprite) {
    _toggleImage->SetSprite(std::move(turnSprite));
}

void ThemeButton::RemoveAdsImage() {
    if (_adsImage != nullptr) {
        _adsImage->SetShown(false);
    }
}

} // namespace selvanor
