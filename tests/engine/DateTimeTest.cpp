/*
 * Pins down the calendar type: ticks that start at year one, ISO text with seven fraction digits,
 * steps by whole days and conversion to Unix milliseconds. Results of the fallible factories are
 * dereferenced directly only where the date is known to exist.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

using engine::DateTime;

TEST(DateTime, DefaultIsMidnightOfYearOne) {
    const DateTime d;
    EXPECT_EQ(d.Ticks(), 0);
    EXPECT_EQ(d.ToIso(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(d.DayOfWeek(), 1); // a Monday
}

TEST(DateTime, IsoRoundTripsWithSevenFractionDigits) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"2000-01-01T00:00:00", "2000-01-01T00:00:00.0000000"},
        {"1990-03-05T00:00:00.0000000", "1990-03-05T00:00:00.0000000"},
        {"2024-02-29T23:59:59.9999999", "2024-02-29T23:59:59.9999999"},
        {"2027-01-01T09:00:00.5", "2027-01-01T09:00:00.5000000"},
        {"9999-12-31T23:59:59", "9999-12-31T23:59:59.0000000"},
    };
    for (const auto& c : cases) {
        const auto d = DateTime::ParseIso(c.in);
        ASSERT_TRUE(d) << c.in;
        EXPECT_EQ(d->ToIso(), c.out);
        // Reading the written text back has to give an equal value, so no fraction digit may get
        // lost.
        EXPECT_EQ(DateTime::ParseIso(d->ToIso()), d);
    }
}

TEST(DateTime, RejectsDatesThatDoNotExistAndMalformedText) {
    // The last entry has the length and separators of a valid text, so only a check of the digits
    // themselves can refuse it.
    for (const char* bad : {"2027-02-29T00:00:00", "2027-04-31T00:00:00", "2027-13-01T00:00:00",
                            "2027-01-01T24:00:00", "2027-01-01 00:00:00", "2027-1-01T00:00:00",
                            "2027-01-01T00:00:00.", "2027-01-01T00:00:00.12345678", "",
                            "0000-01-01T00:00:00", "2027-01-01T00:00:00Z", "abcd-ef-ghTij:kl:mn"}) {
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
    }
}

TEST(DateTime, DayArithmeticCrossesMonthsYearsAndLeapDays) {
    const auto newYear = *DateTime::FromParts(2027, 1, 1, 9);
    EXPECT_EQ(newYear.AddDays(-1).ToIso(), "2026-12-31T09:00:00.0000000");
    EXPECT_EQ(newYear.AddDays(1).Day(), 2);
    const auto leap = *DateTime::FromParts(2024, 2, 28);
    // In the leap year 2024 it takes two days to get from 28 February to March; in 2027 it takes
    // one.
    EXPECT_EQ(leap.AddDays(1).Day(), 29);
    EXPECT_EQ(leap.AddDays(2).Month(), 3);
    EXPECT_EQ(DateTime::FromParts(2027, 2, 28)->AddDays(1).Month(), 3);
    EXPECT_EQ(newYear.Date().ToIso(), "2027-01-01T00:00:00.0000000");
}

TEST(DateTime, UnixMillisecondsMatchTheEpoch) {
    const auto epoch = *DateTime::FromParts(1970, 1, 1);
    EXPECT_EQ(epoch.ToUnixMilliseconds(), 0);
    const auto t = *DateTime::FromParts(2027, 1, 1);
    // 57 years of 365 days plus 14 leap days are 20819 days, times 86400000 ms.
    EXPECT_EQ(t.ToUnixMilliseconds(), 1798761600000LL);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1798761600000LL), t);
}

TEST(DateTime, DayOfWeekAndLeapYears) {
    EXPECT_EQ(DateTime::FromParts(2027, 1, 1)->DayOfWeek(), 5); // Friday
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by 400 and has one.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2028, 2), 29);
}
