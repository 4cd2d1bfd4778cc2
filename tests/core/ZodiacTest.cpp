/*
 * Checks the authored sign data, the choice of a sign for a date and the Russian date texts. The
 * signs are loaded from signs.json and handed to a ZodiacPoolerManager, which answers by date, by
 * position or by the birthday held in a DataManager. Tests that pass a null manager keep to
 * lookups by date or position. Broken data is made by altering the authored text, so that test
 * depends on the file's exact spelling and indentation.
 */
#include "TempDir.h"
#include "core/DataManager.h"
#include "core/RussianDates.h"
#include "core/ZodiacPoolerManager.h"

#include <gtest/gtest.h>
#include <sstream>

namespace selvanor {
namespace {

// Adjacent literals are joined at compile time, so the macro has to be a string literal itself.
ZodiacLoad AuthoredSigns() {
    return LoadZodiacsFromFile(SELVANOR_SOURCE_RESOURCES "/data/signs.json");
}

engine::DateTime Date(int y, int m, int d) {
    return *engine::DateTime::FromParts(y, m, d);
}

TEST(ZodiacTest, AuthoredSignsMeetTheInvariants) {
    ZodiacLoad load = AuthoredSigns();
    ASSERT_TRUE(load.Error.empty()) << load.Error;
    const char* names[] = {"Овен", "Телец",    "Близнецы", "Рак",     "Лев",     "Дева",
                           "Весы", "Скорпион", "Стрелец",  "Козерог", "Водолей", "Рыбы"};
    // Stops the test on any other count, because the loop indexes twelve entries.
    ASSERT_EQ(load.Zodiacs.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        // The number equals the place in the list, which lets later tests compare it with
        // ZodiacEnum values.
        EXPECT_EQ(load.Zodiacs[i].GetZodiacNum(), i);
        EXPECT_EQ(load.Zodiacs[i].GetZodiacName(), names[i]);
        EXPECT_EQ(load.Zodiacs[i].GetNameWithConstantSize(), names[i]);
        EXPECT_FALSE(load.Zodiacs[i].GetSprite().Empty());
    }
}

TEST(ZodiacTest, SignOfABirthday) {
    ZodiacLoad load = AuthoredSigns();
    ASSERT_TRUE(load.Error.empty()) << load.Error;
    ZodiacPoolerManager pooler(load.Zodiacs, nullptr);
    struct Case {
        engine::DateTime date;
        ZodiacEnum expected;
    };
    // Both bounds belong to a range: 19 April is still Aries and 20 April is Taurus. Capricorn
    // runs from 22 December to 19 January, so its first bound lies later in the year than its
    // last, and dates on both sides of the new year have to match.
    const Case cases[] = {
        {Date(1990, 3, 21), ZodiacEnum::Aries},      // first day of a range
        {Date(1990, 4, 19), ZodiacEnum::Aries},      // last day
        {Date(1990, 4, 20), ZodiacEnum::Taurus},     // next day
        {Date(1985, 12, 22), ZodiacEnum::Capricorn}, // across the turn of the year
        {Date(1985, 12, 31), ZodiacEnum::Capricorn},
        {Date(1986, 1, 1), ZodiacEnum::Capricorn},
        {Date(1986, 1, 19), ZodiacEnum::Capricorn},
        {Date(1986, 1, 20), ZodiacEnum::Aquarius},
        {Date(1996, 2, 29), ZodiacEnum::Pisces}, // 29 February: no bound needs it
        {Date(1997, 2, 28), ZodiacEnum::Pisces},
        {Date(1997, 2, 18), ZodiacEnum::Aquarius},
        {engine::DateTime{}, ZodiacEnum::Capricorn}, // the default birthday, 1 January of year 1
        {*engine::DateTime::FromParts(2000, 7, 23, 23, 59, 59), ZodiacEnum::Leo},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pooler.ZodiacOfDate(c.date).GetZodiacNum(), static_cast<int>(c.expected))
            << c.date.ToIso();
    }
}

TEST(ZodiacTest, BirthdaySignFollowsTheProfileAtEachCall) {
    ZodiacLoad load = AuthoredSigns();
    test_support::TempDir dir;
    std::ostringstream log;
    DataManager data(
        dir.Path(), "pw", [] { return engine::DateTime{}; }, &log);
    ZodiacPoolerManager pooler(load.Zodiacs, &data);
    // Nothing was loaded, so the birthday is the default 1 January of year 1, which falls to
    // Capricorn.
    EXPECT_EQ(pooler.GetZodiacWithTime().GetZodiacNum(), static_cast<int>(ZodiacEnum::Capricorn));
    data.SetUserBirthday(Date(1990, 8, 1));
    // The pooler is not told about the change; had it kept the sign from its first answer, this
    // would still be Capricorn.
    EXPECT_EQ(pooler.GetZodiacWithTime().GetZodiacNum(), static_cast<int>(ZodiacEnum::Leo));
}

TEST(ZodiacTest, GapsAndEmptyListsFallBack) {
    // Only two signs, with a gap: a date nobody holds gives the first asset.
    ZodiacPoolerManager pooler(
        {Zodiac({}, "A", {1, 3, 10, 4}, 0), Zodiac({}, "B", {11, 4, 1, 5}, 1)}, nullptr);
    // The four numbers are first day, first month, last day and last month. A holds 1 March to 10
    // April and B 11 April to 1 May, so 9 September belongs to neither.
    EXPECT_EQ(pooler.ZodiacOfDate(Date(2000, 9, 9)).GetZodiacName(), "A");
    EXPECT_EQ(pooler.ZodiacOfDate(Date(2000, 4, 11)).GetZodiacName(), "B");

    // Even without signs the lookups return an object with an empty name, so callers can use the
    // result directly.
    ZodiacPoolerManager empty;
    int position = 3;
    EXPECT_EQ(empty.GetZodiac(position).GetZodiacName(), "");
    EXPECT_EQ(empty.GetZodiacWithTime().GetZodiacName(), "");
}

TEST(ZodiacTest, WrapAroundWritesThePositionBack) {
    ZodiacPoolerManager pooler(AuthoredSigns().Zodiacs, nullptr);
    struct Case {
        int in, out;
    };
    // Wrapping is no modulo: a position above 11 goes to 0 and one below 0 goes to 11. So 17 gives
    // 0 and -7 gives 11, where a modulo would give 5 for both.
    const Case cases[] = {{12, 0}, {-1, 11}, {5, 5}, {0, 0}, {11, 11}, {17, 0}, {-7, 11}};
    for (const auto& c : cases) {
        int position = c.in;
        const Zodiac& zodiac = pooler.GetZodiac(position);
        EXPECT_EQ(position, c.out) << c.in;
        EXPECT_EQ(zodiac.GetZodiacNum(), c.out) << c.in;
    }
}

TEST(ZodiacTest, RangeTexts) {
    struct Case {
        ZodiacTimeZone range;
        const char* numbers;
        const char* words;
    };
    // The uneven spacing around the hyphen is part of the expected text, and март, май and июнь
    // carry no full stop.
    const Case cases[] = {
        {{22, 12, 19, 1}, "22.12-19.1", "22 дек.- 19 янв."},
        {{21, 3, 19, 4}, "21.3-19.4", "21 март- 19 апр."},
        {{21, 5, 20, 6}, "21.5-20.6", "21 май- 20 июнь"},
        {{19, 2, 20, 3}, "19.2-20.3", "19 февр.- 20 март"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.range.GetString(), c.numbers);
        EXPECT_EQ(Zodiac({}, "", c.range, 0).GetZodiacTimeZoneToString(), c.words);
    }
}

TEST(RussianDatesTest, MonthNamesInBothForms) {
    // A day with its month takes the genitive, as in 5 марта, while the short form is март, so
    // each needs its own table. Both are indexed by month - 1.
    const char* genitive[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                              "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    const char* abbreviated[] = {"янв.", "февр.", "март",  "апр.", "май",   "июнь",
                                 "июль", "авг.",  "сент.", "окт.", "нояб.", "дек."};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(RussianDayMonth(Date(2027, month, 5)), std::string("5 ") + genitive[month - 1]);
        EXPECT_EQ(RussianMonthAbbreviation(month), abbreviated[month - 1]);
    }
    EXPECT_EQ(RussianDayMonth(Date(2027, 3, 31)), "31 марта");
    // 0 and 13 lie just outside the months and give an empty text.
    EXPECT_EQ(RussianMonthAbbreviation(0), "");
    EXPECT_EQ(RussianMonthAbbreviation(13), "");
}

TEST(RussianDatesTest, PatternsIgnoreTheTimeOfDayAndWorkForYearOne) {
    EXPECT_EQ(FormatDate(*engine::DateTime::FromParts(1990, 3, 5, 23, 59, 59), "dd.MM.yyyy"),
              "05.03.1990");
    // The pattern yyyy pads to four digits, so year 1 becomes 0001.
    EXPECT_EQ(FormatDate(engine::DateTime{}, "dd.MM.yyyy"), "01.01.0001");
    EXPECT_EQ(FormatDate(Date(1000, 10, 10), "d MMMM yyyy"), "10 октября 1000");
    EXPECT_EQ(RussianTitleCase("март"), "Март");
}

TEST(ZodiacTest, BrokenSignDataIsReported) {
    struct Case {
        const char* what;
        std::string json;
        const char* errorHas;
    };
    std::string authored = test_support::ReadFile(SELVANOR_SOURCE_RESOURCES "/data/signs.json");
    // Alters the first occurrence only. The searched text has to exist in signs.json: replace
    // throws when find comes back without a position.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string copy = authored;
        copy.replace(copy.find(from), from.size(), to);
        return copy;
    };
    // Some rows are edits of valid data. Moving the end of Aries from 19 to 25 April makes it
    // overlap Taurus, which starts on 20 April, and a bound on 29 February is refused because that
    // day is missing in most years.
    const Case cases[] = {
        {"not JSON", "{", "signs"},
        {"too few", R"({"signs":[]})", "12 signs"},
        {"out of order", replace("\"Member\": \"Aries\"", "\"Member\": \"Taurus\""), "Aries"},
        {"overlap",
         replace("\"TopDayNum\": 19,\n        \"TopMonthNum\": 4",
                 "\"TopDayNum\": 25,\n        \"TopMonthNum\": 4"),
         "claimed by 2"},
        {"29 February bound",
         replace("\"TopDayNum\": 18,\n        \"TopMonthNum\": 2",
                 "\"TopDayNum\": 29,\n        \"TopMonthNum\": 2"),
         "every year"},
        {"missing field", replace("\"ZodiacName\": \"Овен\",", ""), "ZodiacName"},
    };
    for (const auto& c : cases) {
        ZodiacLoad load = LoadZodiacsFromJson(c.json);
        // One fault empties the whole list, so a caller never gets a partial set of signs.
        EXPECT_TRUE(load.Zodiacs.empty()) << c.what;
        EXPECT_NE(load.Error.find(c.errorHas), std::string::npos) << c.what << ": " << load.Error;
    }
    EXPECT_NE(LoadZodiacsFromFile("/nonexistent/signs.json").Error.find("missing"),
              std::string::npos);
}

} // namespace
} // namespace selvanor
