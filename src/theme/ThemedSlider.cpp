/*
 * Looks up the track and fill sprites by their own codes on each call; an element with no slider
 * is skipped.
 */
#include "theme/ThemedSlider.h"

#include "engine/Slider.h"
#include "theme/SpriteManager.h"

namespace selvanor {

void ThemedSlider::ApplyTheme() {
    if (auto* slider = GetComponent<engine::Slider>()) {
        slider->SetTrackSprite(_spriteManager->GetThemeSprite(_trackCode));
        slider->SetFillSprite(_spriteManager->GetThemeSprite(_fillCode));
    }
}

} // namespace selvanor
