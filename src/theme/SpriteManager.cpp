/*
 * Resolves sprite codes through the theme atlases and the sign background atlas. Theme lookups
 * pass the data manager's current theme to AtlasOf, so a theme change counts from the next lookup,
 * while sprites already handed out stay as they were. StandardAtlases builds a set for the
 * constructor to take.
 */
#include "theme/SpriteManager.h"

#include "core/DataManager.h"

#include <string>

namespace selvanor {

SpriteManager::Atlases SpriteManager::StandardAtlases(const engine::Resources& resources) {
    auto atlas = [&](ThemeEnum theme) {
        // The enum name doubles as the atlas name, so renaming a theme member also changes which
        // folder is searched.
        return SpriteAtlas(resources, std::string(EnumName(theme)));
    };
    // Values are matched to the fields of Atlases by position. All have the same type, so a
    // swapped pair would still compile and give one theme another's pictures.
    return Atlases{
        SpriteAtlas(resources, "zodiac_backgrounds"),
        atlas(ThemeEnum::LigthTheme),
        atlas(ThemeEnum::DarkTheme),
        atlas(ThemeEnum::NeonTheme),
        atlas(ThemeEnum::BlueTheme),
        atlas(ThemeEnum::BrownTheme),
        atlas(ThemeEnum::GoldTheme),
        atlas(ThemeEnum::GreyTheme),
        atlas(ThemeEnum::PinkTheme),
        atlas(ThemeEnum::CoralTheme),
        atlas(ThemeEnum::WinterTheme),
    };
}

const SpriteAtlas& SpriteManager::AtlasOf(ThemeEnum theme) const {
    switch (theme) {
    case ThemeEnum::DarkTheme:
        return _atlases._darkSpriteAtlas;
    case ThemeEnum::NeonTheme:
        return _atlases._neonSpriteAtlas;
    case ThemeEnum::BlueTheme:
        return _atlases._blueSpriteAtlas;
    case ThemeEnum::BrownTheme:
        return _atlases._brownSpriteAtlas;
    case ThemeEnum::GoldTheme:
        return _atlases._goldSpriteAtlas;
    case ThemeEnum::GreyTheme:
        return _atlases._greySpriteAtlas;
    case ThemeEnum::PinkTheme:
        return _atlases._pinkSpriteAtlas;
    case ThemeEnum::CoralTheme:
        return _atlases._coralSpriteAtlas;
    case ThemeEnum::WinterTheme:
        return _atlases._winterSpriteAtlas;
    // The light theme lands here, as does any value without its own case, so a newly added theme
    // shows light pictures until it gets one.
    default:
        return _atlases._lightSpriteAtlas;
    }
}

std::shared_ptr<const engine::Sprite> SpriteManager::GetThemeSprite(std::string_view code) const {
    return AtlasOf(_dataManager->CurrentTheme()).GetSprite(code);
}

std::shared_ptr<const engine::Sprite> SpriteManager::GetSexSprite(SexEnum userSex) const {
    return GetThemeSprite(EnumName(userSex));
}

std::shared_ptr<const engine::Sprite>
SpriteManager::GetZodiacCircleBackGroundSprite(int zodiacIndex) const {
    // The index goes in as plain decimal without a range check: 3 asks for "Circle_3", and an
    // index with no such sprite yields null.
    return _atlases._zodiacBackgrounds.GetSprite("Circle_" + std::to_string(zodiacIndex));
}

std::shared_ptr<const engine::Sprite>
SpriteManager::GetZodiacRectBackGroundSprite(int zodiacIndex) const {
    return _atlases._zodiacBackgrounds.GetSprite("Rects_" + std::to_string(zodiacIndex));
}

} // namespace selvanor
