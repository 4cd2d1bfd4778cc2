// Numeric date patterns, written and read back.

#include "engine/DatePattern.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Dereferences the result unchecked, so it may only be given dates that exist; rows for impossible
// dates use nullopt instead.
DateTime At(int y, int m, int d) {
    return *DateTime::FromParts(y, m, d);
}

TEST(DatePattern, WritesDaysAndMonthsWithOrWithoutLeadingZeros) {
    EXPECT_EQ(FormatDatePattern(At(1990, 3, 5), "yyyy/M/d"), "1990/3/5");
    EXPECT_EQ(FormatDatePattern(At(1990, 3, 5), "dd.MM.yyyy"), "05.03.1990");
    EXPECT_EQ(FormatDatePattern(At(1995, 12, 14), "yyyy/M/d"), "1995/12/14");
    // The four-letter year is padded as well, so year 7 is written as 0007.
    EXPECT_EQ(FormatDatePattern(At(7, 1, 1), "dd.MM.yyyy"), "01.01.0007");
}

TEST(DatePattern, ReadsOnlyWholeDatesThatExist) {
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<DateTime> date;
    };
    // Leading zeros are optional when reading, whichever form the pattern has: "5.3.1990" matches
    // dd.MM.yyyy. The year needs its four digits, separators have to match and nothing may follow.
    // 2024 is a leap year and 2023 is not, which decides the two rows for 29 February.
    const Case cases[] = {
        {"1990/3/5", "yyyy/M/d", At(1990, 3, 5)},      {"1990/03/05", "yyyy/M/d", At(1990, 3, 5)},
        {"14.07.1995", "dd.MM.yyyy", At(1995, 7, 14)}, {"5.3.1990", "dd.MM.yyyy", At(1990, 3, 5)},
        {"29.02.2024", "dd.MM.yyyy", At(2024, 2, 29)}, {"29.02.2023", "dd.MM.yyyy", std::nullopt},
        {"31.04.1990", "dd.MM.yyyy", std::nullopt},    {"14.07.95", "dd.MM.yyyy", std::nullopt},
        {"14-07-1995", "dd.MM.yyyy", std::nullopt},    {"14.07.1995x", "dd.MM.yyyy", std::nullopt},
        {"114.07.1995", "dd.MM.yyyy", std::nullopt},   {"", "dd.MM.yyyy", std::nullopt},
        {"0000/1/1", "yyyy/M/d", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDatePattern(c.text, c.pattern), c.date);
    }
}

} // namespace
} // namespace engine
