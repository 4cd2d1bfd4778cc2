#pragma once
// The day records the forecast text store hands out. Plain values: the caller owns its copy.

#include "core/Enums.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace selvanor {

// One day's forecast of one sign. An empty Description means "no forecast".
struct ZodiacForecastDescrtiption {
    std::string Description;

    friend bool operator==(const ZodiacForecastDescrtiption&,
                           const ZodiacForecastDescrtiption&) = default;
};

// One day of the moon calendar.
struct MoonCalendarDescrition {
    MoonPhaseEnum MoonPhase = MoonPhaseEnum::FullMoon;
    std::vector<std::string> AllowText;
    std::vector<std::string> BanText;

    friend bool operator==(const MoonCalendarDescrition&, const MoonCalendarDescrition&) = default;
};

// One day's Japanese-style horoscope of one sign, cut from its line.
struct JananForecastDesription {
    std::string LuckyPercent;
    std::string ColorName;
    std::string ThingName;
    engine::Color JapanColor;

    friend bool operator==(const JananForecastDesription&,
                           const JananForecastDesription&) = default;
};

// One named colour of the Japanese horoscope.
struct ColorData {
    std::string ColorName;
    engine::Color ColorVisibleColor;

    friend bool operator==(const ColorData&, const ColorData&) = default;
};

// One entry of a compatibility table: the man's sign picks the table, the woman's the entry.
struct CompatibilityDescription {
    std::string LoveText;
    std::int32_t LoveResult = 0;
    std::string FriendShipText;
    std::int32_t FriendShipResult = 0;
    std::string WeddingText;
    std::int32_t WedResult = 0;

    friend bool operator==(const CompatibilityDescription&,
                           const CompatibilityDescription&) = default;
};

} // namespace selvanor
