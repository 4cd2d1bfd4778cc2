#pragma once
// Reading the resource texts of the forecast text store into tables.
//
// Every text is UTF-8 JSON, with or without a byte-order mark. Member names are matched without
// regard to letter case (ASCII); members that a record does not know are passed over; when a
// name comes twice, the later one counts. Day tables are objects whose member names are day
// numbers in decimal. A value of the wrong type (a number where a text belongs, a day that is not
// an object, a phase that names no member) makes the whole text fail, with the reason in Error; a
// member that is absent or null keeps the record's default.

#include "content/ForecastRecords.h"
#include "core/Enums.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvanor {

template <class T> struct Parsed {
    std::optional<T> Value;
    std::string Error; // why Value is empty
};

using ZodiacForecastTable = std::map<std::int32_t, ZodiacForecastDescrtiption>;
using MoonCalendarTable = std::map<std::int32_t, MoonCalendarDescrition>;
using JapanForecastTable = std::map<std::int32_t, std::string>;
using CompatibilityTable = std::map<ZodiacEnum, CompatibilityDescription>;

// {"1": {"Description": "..."}, ...}
Parsed<ZodiacForecastTable> ParseZodiacForecastTable(std::string_view text);
// The two readers behind it: a quick one for the shape the shipped months have (day members
// holding objects of plain strings, no escapes, no repeated names), which gives nullopt for
// anything else, and the general one.
std::optional<ZodiacForecastTable> ReadPlainZodiacForecastTable(std::string_view text);
Parsed<ZodiacForecastTable> ParseZodiacForecastTableGeneral(std::string_view text);
// {"1": {"MoonPhase": "FullMoon" or 0..7, "AllowText": [...], "BanText": [...]}, ...}
Parsed<MoonCalendarTable> ParseMoonCalendarTable(std::string_view text);
// {"1": "line", ...}
Parsed<JapanForecastTable> ParseJapanForecastTable(std::string_view text);
// {"Leo": {"LoveText": "...", "LoveResult": 80, "FriendShipText": ..., "FriendShipResult": ...,
//          "WeddingText": ..., "WedResult": ...}, ...}, keyed by sign member names.
Parsed<CompatibilityTable> ParseCompatibilityTable(std::string_view text);
// [{"ColorName": "синий", "ColorVisibleColor": [r, g, b, a]}, ...]
Parsed<std::vector<ColorData>> ParseColorList(std::string_view text);

// ASCII case-insensitive equality, as member names are compared.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A day number as it names a member: optional sign and decimal digits within 32 bits.
std::optional<std::int32_t> ParseDayNumber(std::string_view text);

} // namespace selvanor
