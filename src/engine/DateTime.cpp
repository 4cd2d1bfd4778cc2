/*
 * Holds a moment as one count of 100 ns ticks from 0001-01-01 to the end of 9999, and converts it
 * to and from calendar parts, Unix milliseconds and ISO text. Parts and text go in through
 * FromParts, which refuses dates that do not exist, while FromTicks and the Add methods stop at
 * the ends of the range. Year, Month and Day each rerun the whole calendar conversion, so ToIso
 * calls ToCivil once for all three.
 */
#include "engine/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999

// Days since 0001-01-01 of a proleptic Gregorian date (after H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps month offsets the same in every year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: that date gives 0, and 1 January gives 1532 / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The calendar repeats every 400 years, which are 146097 days.
    const std::int64_t daysFrom1970 = era * 146097 + doe - 719468;
    return daysFrom1970 + 719162; // 0001-01-01 is 719162 days before 1970-01-01
}

constexpr std::int64_t UnixEpochTicks = std::int64_t{719162} * DateTime::TicksPerDay;

bool ReadInt(std::string_view text, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > text.size()) {
        return false;
    }
    for (std::size_t i = pos; i < pos + len; ++i) {
        // Checked by hand because from_chars would also accept a leading minus sign.
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + pos + len, out);
    return ec == std::errc{};
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        // With 0 days, no day number can be valid for such a month.
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, std::int64_t subSecondTicks) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || subSecondTicks < 0 || subSecondTicks >= TicksPerSecond) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(year, month, day);
    return DateTime(days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond +
                    subSecondTicks);
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks));
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return FromTicks(UnixEpochTicks + milliseconds * 10'000);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // One tick before 1970 gives -1 ms, where plain division would give 0.
    const std::int64_t delta = _ticks - UnixEpochTicks;
    // Floor division, so instants before 1970 round towards the past like the clock does.
    return delta >= 0 ? delta / 10'000 : -((-delta + 9'999) / 10'000);
}

DateTime::Civil DateTime::ToCivil() const {
    // Inverse of DaysFromCivil (H. Hinnant's civil_from_days).
    const std::int64_t z = _ticks / TicksPerDay - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Tick 0 traced: doe is 306, yoe 0 and doy 306, so mp is 1532 / 153 = 10. That gives day 1,
    // month 1 and, with the shifted January undone, year 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400) + (m <= 2);
    return {y, m, d};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}
int DateTime::Hour() const {
    return static_cast<int>(_ticks % TicksPerDay / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(_ticks % (3600 * TicksPerSecond) / (60 * TicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(_ticks % (60 * TicksPerSecond) / TicksPerSecond);
}

// Sunday is 0: tick 0 gives (0 + 1) % 7 = 1.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((_ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compared by subtraction, because adding first could overflow.
    if (ticks > 0 && _ticks > MaxTicks - ticks) {
        return DateTime(MaxTicks);
    }
    if (ticks < 0 && _ticks < -ticks) {
        return DateTime(0);
    }
    return DateTime(_ticks + ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    if (!std::isfinite(ticks)) {
        // Infinity goes to the end it points at; NaN fails the comparison and becomes tick 0.
        return DateTime(ticks > 0 ? MaxTicks : 0);
    }
    // Clamped before the cast, since converting a double outside the integer's range is undefined.
    return AddTicks(static_cast<std::int64_t>(
        std::clamp(ticks, -static_cast<double>(MaxTicks), static_cast<double>(MaxTicks))));
}

std::string DateTime::ToIso() const {
    const Civil c = ToCivil();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month,
                  c.day, Hour(), Minute(), Second(), static_cast<long long>(SubSecondTicks()));
    return buffer;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The length test comes first, so the fixed positions read after it exist.
    if (text.size() < 19 || !ReadInt(text, 0, 4, y) || text[4] != '-' || !ReadInt(text, 5, 2, mo) ||
        text[7] != '-' || !ReadInt(text, 8, 2, d) || text[10] != 'T' || !ReadInt(text, 11, 2, h) ||
        text[13] != ':' || !ReadInt(text, 14, 2, mi) || text[16] != ':' ||
        !ReadInt(text, 17, 2, s)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (text.size() > 19) {
        const std::size_t digits = text.size() - 20;
        if (text[19] != '.' || digits < 1 || digits > 7) {
            return std::nullopt;
        }
        int value;
        if (!ReadInt(text, 20, digits, value)) {
            return std::nullopt;
        }
        fraction = value;
        // Scales the digits to ticks: ".5" reads as 5 and six more zeros make 5,000,000, half a
        // second.
        for (std::size_t i = digits; i < 7; ++i) {
            fraction *= 10;
        }
    }
    return FromParts(y, mo, d, h, mi, s, fraction);
}

} // namespace engine
