#pragma once
// One sign's read-only asset and its date range.

#include "core/Enums.h"

#include <cstdint>
#include <string>

namespace selvanor {

// A picture found by name in a sprite atlas; the scene's sprite loader resolves it.
struct SpriteRef {
    std::string Atlas;
    std::string Name;

    bool Empty() const { return Name.empty(); }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

// Both ends belong to the range; months are calendar numbers (1 = January).
struct ZodiacTimeZone {
    std::int32_t BottomDayNum = 1;
    std::int32_t BottomMonthNum = 1;
    std::int32_t TopDayNum = 1;
    std::int32_t TopMonthNum = 1;

    // "21.3-19.4".
    std::string GetString() const;

    friend bool operator==(const ZodiacTimeZone&, const ZodiacTimeZone&) = default;
};

class Zodiac {
public:
    Zodiac() = default;
    Zodiac(SpriteRef zodiacSprite, std::string zodiacName, ZodiacTimeZone zodiacTime,
           std::int32_t zodiacNum)
        : _zodiacSprite(std::move(zodiacSprite)), _zodiacName(std::move(zodiacName)),
          _zodiacTime(zodiacTime), _zodiacNum(zodiacNum) {}

    const SpriteRef& GetSprite() const { return _zodiacSprite; }
    const std::string& GetZodiacName() const { return _zodiacName; }
    // The name exactly as GetZodiacName gives it: neither padded nor cut.
    const std::string& GetNameWithConstantSize() const { return _zodiacName; }
    std::int32_t GetZodiacNum() const { return _zodiacNum; }
    ZodiacTimeZone GetZodiacTimeZone() const { return _zodiacTime; }
    // "21 март- 19 апр.": days in digits, months as Russian abbreviations.
    std::string GetZodiacTimeZoneToString() const;

private:
    SpriteRef _zodiacSprite;
    std::string _zodiacName;
    ZodiacTimeZone _zodiacTime;
    std::int32_t _zodiacNum = 0;
};

} // namespace selvanor
