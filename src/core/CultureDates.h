#pragma once
// Reading a date text by a culture's rules, the way the app reads what the date picker hands
// back. A year-first text ("1990/3/5", "1990-03-05", "1990.3.5") reads the same in every culture;
// otherwise "ru-RU" reads day.month.year and "en-US" month/day/year. Separators may be '.', '/'
// or '-'; a trailing time of day is not accepted. Only dates that exist are returned.

#include "engine/DateTime.h"

#include <optional>
#include <string_view>

namespace selvanor {

std::optional<engine::DateTime> ParseCultureDate(std::string_view text, std::string_view culture);

// The culture of an interface language: "English" -> "en-US", anything else -> "ru-RU".
std::string_view CultureOfLanguage(std::string_view language);

} // namespace selvanor
