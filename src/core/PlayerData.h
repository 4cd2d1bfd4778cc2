#pragma once
// The user's profile record and its JSON form in the save store.

#include "core/Enums.h"
#include "engine/DateTime.h"
#include "engine/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvanor {

struct ThemeData {
    ThemeEnum ThemeState = ThemeEnum::LigthTheme;
    bool IsThemeOpen = false;

    friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

struct PlayerData {
    SexEnum UserSex = SexEnum::Male;
    engine::DateTime UserBirthday{}; // 1 January of year 1; only the date is used
    ThemeEnum CurrentTheme = ThemeEnum::LigthTheme;
    bool IsFirstLoad = false;
    std::int32_t CountOfDarkWatched = 0;
    std::vector<ThemeData> Themes;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

// Compact JSON, members in field order, enumerations by member name, date-times as ISO 8601
// with seven fractional digits.
std::string PlayerDataToJson(const PlayerData& data);

// A profile is a few hundred bytes; far more is a damaged or hostile file, refused unread.
inline constexpr std::size_t MaxProfileJsonBytes = 64 * 1024;
inline constexpr std::size_t MaxThemeEntries = 64;

struct PlayerDataParse {
    std::optional<PlayerData> Data;
    std::string Error;       // set when Data is empty
    bool HasAnswers = false; // the text holds the user's own answers: UserSex and UserBirthday
};

// Starts from a fresh record and fills in the members present. Member names match without regard
// to letter case, unknown members are ignored; a value of the wrong type, an unknown enumeration
// name, an unparsable date, more than MaxThemeEntries themes or a text longer than
// MaxProfileJsonBytes makes the whole text unreadable. Messages quote only a short excerpt.
PlayerDataParse PlayerDataFromJson(std::string_view json);

// The authored theme list a new user starts with: every theme in order, some open. Built in: the
// light, the dark and the blue theme open.
std::vector<ThemeData> DefaultAuthoredThemes();

// The authored list as resources/themes/authored_themes.json holds it:
//   {"Themes": [{"ThemeState": "LigthTheme", "IsThemeOpen": true}, ...]}
// Theme names match exactly. An empty list, an unknown theme or a missing member is an error.
engine::Result<std::vector<ThemeData>> ParseAuthoredThemes(std::string_view json);

} // namespace selvanor
