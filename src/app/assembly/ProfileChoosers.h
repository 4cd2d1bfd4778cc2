#pragma once
// What the onboarding and the settings page assemble alike: the sex panel's pictures of the
// current theme, and how a picked date text is read (the interface language's culture).

#include "settings/DateReader.h"
#include "settings/SexChooser.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace selvanor {

class LocalizationService;
class SpriteManager;

SexChooser::Sprites CurrentSexSprites(const SpriteManager& sprites);
DateReader CultureDateReader(const LocalizationService& localization);
// Gives an image without a picture yet the plain one, so a button is never a blank square.
void ShowPlainIfEmpty(engine::Image* image, const std::shared_ptr<const engine::Sprite>& plain);

} // namespace selvanor
