#include "core/Zodiac.h"

#include "core/RussianDates.h"

namespace selvanor {

std::string ZodiacTimeZone::GetString() const {
    return std::to_string(BottomDayNum) + "." + std::to_string(BottomMonthNum) + "-" +
           std::to_string(TopDayNum) + "." + std::to_string(TopMonthNum);
}

std::string Zodiac::GetZodiacTimeZoneToString() const {
    // The abbreviation depends on the month alone, so the year of the dates plays no part.
    return std::to_string(_zodiacTime.BottomDayNum) + " " +
           RussianMonthAbbreviation(_zodiacTime.BottomMonthNum) + "- " +
           std::to_string(_zodiacTime.TopDayNum) + " " +
           RussianMonthAbbreviation(_zodiacTime.TopMonthNum);
}

} // namespace selvanor
