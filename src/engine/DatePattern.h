#pragma once
// Numeric date patterns such as "yyyy/M/d" and "dd.MM.yyyy": "d"/"M" write the day or month
// without a leading zero, "dd"/"MM" with one, "yyyy" the four-digit year; anything else is a
// literal. Reading accepts one or two digits for a day or month either way and exactly four for
// the year, and only dates that exist.

#include "engine/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string FormatDatePattern(const DateTime& date, std::string_view pattern);
std::optional<DateTime> ParseDatePattern(std::string_view text, std::string_view pattern);

} // namespace engine
