#pragma once
// Date texts in Russian ("ru-RU") through ICU, whatever the device's language. Every page that
// writes a date goes through here.

#include "engine/DateTime.h"

#include <string>
#include <string_view>

namespace selvanor {

// "5 марта": the day without a leading zero and the month's name in the genitive (ICU "d MMMM").
std::string RussianDayMonth(const engine::DateTime& date);

// The stand-alone abbreviated month name (ICU "LLL"): "янв.", "февр.", "март", "апр.", "май",
// "июнь", ... for months 1..12; "" for any other number.
std::string RussianMonthAbbreviation(int month);

// Any ICU date pattern under the given locale, e.g. "dd.MM.yyyy". The calendar is the proleptic
// Gregorian one, so dates before 1582 (the default birthday of year 1) come out as written.
std::string FormatDate(const engine::DateTime& date, std::string_view pattern,
                       std::string_view locale = "ru_RU");

// Title casing under Russian rules: "5 марта" stays, "март" becomes "Март".
std::string RussianTitleCase(std::string_view text);

} // namespace selvanor
