/*
 * Looks up the sprite for an authored code and puts it on the element's image; an element without
 * an image is left alone.
 */
#include "theme/ThemeObject.h"

#include "engine/Image.h"
#include "theme/SpriteManager.h"

namespace selvanor {

void ThemeObject::SetUp() {
    _currentImage = GetComponent<engine::Image>();
}

void ThemeObject::ApplyTheme() {
    if (_currentImage == nullptr) {
        _currentImage = GetComponent<engine::Image>();
    }
    if (_currentImage != nullptr) {
        _currentImage->SetSprite(_spriteManager->GetThemeSprite(_spriteCode));
    }
}

} // namespace selvanor
