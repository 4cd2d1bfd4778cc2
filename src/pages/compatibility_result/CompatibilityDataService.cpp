#include "pages/compatibility_result/CompatibilityDataService.h"

#include "content/DataParser.h"
#include "core/Zodiac.h"
#include "pages/compatibility_choose/SignSprite.h"
#include "theme/SpriteManager.h"
#include "theme/ValentineDayController.h"

namespace selvanor {

std::shared_ptr<const engine::Sprite> CompatibilityDataService::SexSprite(SexEnum sex) const {
    // The seasonal controller gives the seasonal pictures in its mode and the themed ones outside.
    return _valentineDayController ? _valentineDayController->GetSexSprite(sex)
                                   : _spriteManager->GetSexSprite(sex);
}

void CompatibilityDataService::SetCompatibilityDescription(
    const Zodiac& firstZodiac, const Zodiac& secondZodiac, SexEnum firstZodiacSex,
    CompatibilitiesEnum compatibilitiesEnum) {
    const bool firstIsWoman = firstZodiacSex == SexEnum::Female;
    const Zodiac& men = firstIsWoman ? secondZodiac : firstZodiac;
    const Zodiac& women = firstIsWoman ? firstZodiac : secondZodiac;
    // Looked up before anything is refilled: a failed lookup leaves the lent record whole, so a
    // page that keeps it never sees the names of one pair beside the texts of another.
    CompatibilityDescription description = _dataParser->GetCompatibility(
        static_cast<ZodiacEnum>(men.GetZodiacNum()), static_cast<ZodiacEnum>(women.GetZodiacNum()));

    CompatibilityResultData& r = _compatibilityResultData;
    r.FirstZodiacSprite = SignSprite(*this, firstZodiac);
    r.SecondZodiacSprite = SignSprite(*this, secondZodiac);
    r.FirstZodiacNameText = firstZodiac.GetZodiacName();
    r.SecondZodiacNameText = secondZodiac.GetZodiacName();
    r.FirstZodiacBackgroundSprite =
        _spriteManager->GetZodiacCircleBackGroundSprite(firstZodiac.GetZodiacNum());
    r.SecondZodiacBackGroundSprite =
        _spriteManager->GetZodiacCircleBackGroundSprite(secondZodiac.GetZodiacNum());
    r.CompatibilityDescription = std::move(description);
    r.FirstZoidacSexSprite = SexSprite(firstZodiacSex);
    r.SecondZoidacSexSprite =
        SexSprite(static_cast<SexEnum>((static_cast<int>(firstZodiacSex) + 1) % 2));
    r.CompatibilitiesEnum = compatibilitiesEnum;
    CompatbilityDescriptionAction(r);
}

} // namespace selvanor
