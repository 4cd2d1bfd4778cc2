#pragma once
// A local date-time with a precision of 100 ns, counted from midnight of 1 January of year 1 in
// the proleptic Gregorian calendar. It carries no time zone: it is always the device's local time,
// which is what every page and the stored profile work with.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    // Midnight of 1 January of year 1.
    constexpr DateTime() = default;

    // Nullopt for a date or time that does not exist (31 April, 29 February of 2027, 24:00).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0,
                                             std::int64_t subSecondTicks = 0);
    static DateTime FromTicks(std::int64_t ticks);
    // "YYYY-MM-DDTHH:MM:SS" with an optional fraction of up to seven digits; nothing else.
    static std::optional<DateTime> ParseIso(std::string_view text);
    // Milliseconds since 1970-01-01T00:00:00 of the same (local) clock.
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    std::int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const; // 1..12
    int Day() const;   // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::int64_t SubSecondTicks() const { return _ticks % TicksPerSecond; }
    int DayOfWeek() const; // 0 = Sunday .. 6 = Saturday
    DateTime Date() const { return DateTime(_ticks - _ticks % TicksPerDay); }

    DateTime AddDays(int days) const { return AddTicks(std::int64_t{days} * TicksPerDay); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(std::int64_t ticks) const;
    std::int64_t ToUnixMilliseconds() const;

    // "2000-01-01T00:00:00.0000000".
    std::string ToIso() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit constexpr DateTime(std::int64_t ticks) : _ticks(ticks) {}

    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    std::int64_t _ticks = 0;
};

} // namespace engine
