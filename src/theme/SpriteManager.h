#pragma once
// Which picture belongs to a sprite code under the theme the user has chosen: one atlas per
// theme, plus one theme-independent atlas of sign backgrounds. Each call reads the current theme.

#include "core/Enums.h"
#include "theme/SpriteAtlas.h"

#include <array>
#include <memory>
#include <string_view>

namespace selvanor {

class DataManager;

class SpriteManager {
public:
    struct Atlases {
        SpriteAtlas _zodiacBackgrounds;
        SpriteAtlas _lightSpriteAtlas;
        SpriteAtlas _darkSpriteAtlas;
        SpriteAtlas _neonSpriteAtlas;
        SpriteAtlas _blueSpriteAtlas;
        SpriteAtlas _brownSpriteAtlas;
        SpriteAtlas _goldSpriteAtlas;
        SpriteAtlas _greySpriteAtlas;
        SpriteAtlas _pinkSpriteAtlas;
        SpriteAtlas _coralSpriteAtlas;
        SpriteAtlas _winterSpriteAtlas;
    };

    SpriteManager(const DataManager& dataManager, Atlases atlases)
        : _dataManager(&dataManager), _atlases(std::move(atlases)) {}
    // The usual set: the ten theme atlases named by their ThemeEnum member and the
    // "zodiac_backgrounds" atlas.
    static Atlases StandardAtlases(const engine::Resources& resources);

    // The sprite named `code` in the current theme's atlas: exact name, no fallback.
    std::shared_ptr<const engine::Sprite> GetThemeSprite(std::string_view code) const;
    // "Male" or "Female" of the current theme.
    std::shared_ptr<const engine::Sprite> GetSexSprite(SexEnum userSex) const;
    // "Circle_{index}" and "Rects_{index}" of the sign backgrounds, whatever the theme.
    std::shared_ptr<const engine::Sprite> GetZodiacCircleBackGroundSprite(int zodiacIndex) const;
    std::shared_ptr<const engine::Sprite> GetZodiacRectBackGroundSprite(int zodiacIndex) const;

    const SpriteAtlas& AtlasOf(ThemeEnum theme) const;

private:
    const DataManager* _dataManager;
    Atlases _atlases;
};

} // namespace selvanor
