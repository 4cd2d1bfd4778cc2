// Every resource text the app ships parses through DataParser and covers every day.

#include "content/ContentError.h"
#include "content/DataParser.h"
#include "content/ResourceTextSource.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace selvanor {
namespace {

const std::filesystem::path Resources = SELVANOR_SOURCE_RESOURCES;
// Indexed by month counted from zero, so index 1 is February. It holds 29 because the texts carry
// a row for the leap day as well; a test that walks a real common year has to shorten the month
// itself.
constexpr int DaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Reads the file again on each call. A failed load is recorded as a test failure, yet an empty set
// is still returned, so the fixture's constructor can finish instead of dereferencing an empty
// optional.
JapanColorsSO ShippedColors() {
    auto colors = JapanColorsSO::LoadFromFile(Resources / "data" / "japan_colors.json");
    EXPECT_TRUE(colors.has_value());
    return colors.value_or(JapanColorsSO());
}

class ResourceTextsTest : public ::testing::Test {
protected:
    ResourceTextsTest() : parser(source, ShippedColors()) {
        // The callback captures this and counts its calls in failedShown, so that a test can
        // assert the parser never used it. The parser is a member, so the callback does not
        // outlive the fixture.
        parser.SetFailedObject([this] { ++failedShown; });
        parser.SetDebugLog([](std::string_view) {});
    }

    // Folders other engineers fill may not have landed yet; once one exists it must be whole.
    static bool HasFolder(const char* folder) {
        // A path that doesn't exist gives false rather than an exception, which lets the caller
        // skip its test.
        return std::filesystem::is_directory(Resources / "texts" / folder);
    }

    // Declaration order matters here: source is built from resources and parser from source, and
    // members are initialised from top to bottom whatever the constructor's list says.
    engine::Resources resources{{Resources}};
    ResourceTextSource source{resources};
    DataParser parser;
    int failedShown = 0;
};

std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
        // points. «ый» is D1 8B D0 B9: 8B and B9 are passed over and the result is 2, where size()
        // gives 4.
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

std::size_t WordCount(const std::string& text) {
    std::istringstream in(text);
    std::size_t n = 0;
    // Extraction skips runs of whitespace, so double or trailing spaces add no words, and an empty
    // or blank text gives 0.
    for (std::string word; in >> word;) {
        ++n;
    }
    return n;
}

// Whether a word of `thing` is a named colour in some case or gender («серая», «синего»): the
// day's colour stands beside the thing, so a colour inside it repeats or contradicts it.
bool NamesAColour(const std::string& thing, const std::set<std::string>& colorNames) {
    static const char* const Endings[] = {"ый", "ий",  "ой",  "ая",  "яя",  "ое", "ее", "ые",
                                          "ие", "ого", "его", "ому", "ему", "ым", "им", "ых",
                                          "их", "ую",  "юю",  "ей",  "ыми", "ими"};
    std::istringstream in(thing);
    for (std::string word; in >> word;) {
        for (const auto& name : colorNames) {
            // Cutting the ending off leaves the part shared by all forms: «синий» is 10 bytes, its
            // stem «син» is 6. The cut counts bytes, so it relies on names that end in two-letter
            // Cyrillic endings.
            const std::string stem = name.substr(0, name.size() - 4); // two Cyrillic letters
            // The word has to be longer than the stem, so there is an ending left to compare
            // below.
            if (word.size() <= stem.size() || word.compare(0, stem.size(), stem) != 0) {
                continue;
            }
            for (const char* ending : Endings) {
                // The whole remainder must be an adjective ending. With the stem «сер», «серая»
                // leaves «ая» and matches, while «серебро» leaves «ебро» and does not, so nouns
                // that merely begin alike are let through.
                if (word.substr(stem.size()) == ending) {
                    return true;
                }
            }
        }
    }
    return false;
}

TEST_F(ResourceTextsTest, NamedColoursAreDistinctLowerCaseWords) {
    // Copied by value, because the object the list comes from is a temporary that is gone after
    // this statement.
    const auto colors = ShippedColors().ColorDatas();
    EXPECT_GE(colors.size(), 16u);
    EXPECT_LE(colors.size(), 20u);
    std::set<std::string> names;
    for (const auto& color : colors) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(color.ColorName).second) << color.ColorName;
        // NamesAColour compares one word at a time, so a name with a space in it could never be
        // found inside a thing.
        EXPECT_EQ(color.ColorName.find(' '), std::string::npos) << color.ColorName;
        // Its own lower-cased name finds it, so the name is written in lower case.
        EXPECT_EQ(ShippedColors().GetColorWithName(color.ColorName), color.ColorVisibleColor)
            << color.ColorName;
        // Colours must be fully opaque.
        EXPECT_EQ(color.ColorVisibleColor.a, 1.0f) << color.ColorName;
    }
}

TEST_F(ResourceTextsTest, EveryForecastMonthCoversEveryDay) {
    if (!HasFolder("Zodiacs")) {
        GTEST_SKIP() << "resources/texts/Zodiacs not there yet";
    }
    for (const auto& sign : EnumMembers<ZodiacEnum>::Values) {
        for (const auto& month : EnumMembers<MonthsEnum>::Values) {
            SCOPED_TRACE(std::string(sign.Name) + "/" + std::string(month.Name));
            const int days = DaysInMonth[EnumValue(month.Value)];
            // One lookup parses the month; its table then shows every day.
            EXPECT_FALSE(parser.GetZodiacForecastDecription(sign.Value, month.Value, days)
                             .Description.empty());
            const auto& table = parser.ZodiacForecastDictionary();
            // The size together with the presence of each day from 1 to days rules out stray keys
            // such as 0 or 32. It also shows that the table holds this month alone, not the months
            // looked up before it.
            ASSERT_EQ(table.size(), static_cast<std::size_t>(days));
            for (int day = 1; day <= days; ++day) {
                ASSERT_EQ(table.count(day), 1u) << "day " << day;
                EXPECT_FALSE(table.at(day).Description.empty()) << "day " << day;
            }
        }
    }
    // Checked once after the loops, so a single callback during the lookups of any sign and month
    // fails the test.
    EXPECT_EQ(failedShown, 0);
}

TEST_F(ResourceTextsTest, EveryMoonMonthCoversEveryDayWithFourAndFourActivities) {
    for (const auto& month : EnumMembers<MonthsEnum>::Values) {
        SCOPED_TRACE(month.Name);
        const int days = DaysInMonth[EnumValue(month.Value)];
        // An exception becomes a fatal failure under the month's trace. Going on would check the
        // table without a successful lookup behind it.
        ASSERT_NO_THROW(parser.GetMoonCalendarDescription(month.Value, days));
        const auto& table = parser.MoonForecastDictionary();
        ASSERT_EQ(table.size(), static_cast<std::size_t>(days));
        for (int day = 1; day <= days; ++day) {
            SCOPED_TRACE(day);
            ASSERT_EQ(table.count(day), 1u);
            const auto& record = table.at(day);
            EXPECT_EQ(record.AllowText.size(), 4u);
            EXPECT_EQ(record.BanText.size(), 4u);
            // Both lists go into one set, so a repeat within a list and an activity present in
            // both shrink it alike: four and four with one shared entry give 7, not 8.
            std::set<std::string> all(record.AllowText.begin(), record.AllowText.end());
            all.insert(record.BanText.begin(), record.BanText.end());
            EXPECT_EQ(all.size(), 8u) << "an activity repeats or is both favoured and not";
            // One empty entry would still count as a distinct activity, so the size check above
            // cannot reveal it.
            EXPECT_EQ(all.count(""), 0u);
        }
    }
}

// Uses the lookup without a year. Besides returning the phase, the call leaves the whole month in
// the parser's MoonForecastDictionary, which the test below relies on.
MoonPhaseEnum MoonPhaseOn(DataParser& parser, MonthsEnum month, int day) {
    return parser.GetMoonCalendarDescription(month, day).MoonPhase;
}

TEST_F(ResourceTextsTest, MoonPhasesFollowTheLunarCycleThroughTheYear) {
    // The phase after each phase in time; principal phases hold a single day.
    const auto next = [](MoonPhaseEnum p) {
        // Relies on the eight enum values being numbered in the order of the cycle; the remainder
        // takes the last one, 7, back to 0.
        return static_cast<MoonPhaseEnum>((EnumValue(p) + 1) % 8);
    };
    // Relies on the numbering too: even values are the principal phases, odd values the stretches
    // between them.
    const auto principal = [](MoonPhaseEnum p) { return EnumValue(p) % 2 == 0; };
    // Empty only on the first day of the year, which has no predecessor to compare with. It is
    // kept across months, so the step from the 31st to the 1st is checked like any other.
    std::optional<MoonPhaseEnum> previous;
    int newMoons = 0;
    for (int m = 0; m < 12; ++m) {
        const auto month = static_cast<MonthsEnum>(m);
        const int days = m == 1 ? 28 : DaysInMonth[m]; // 29 February is not a day of 2027
        // The returned phase is dropped; the call is made to load the month into the table read
        // next.
        MoonPhaseOn(parser, month, 1);
        const auto table = parser.MoonForecastDictionary();
        for (int day = 1; day <= days; ++day) {
            const auto phase = table.at(day).MoonPhase;
            if (previous) {
                // A principal phase must give way on the very next day, while a phase in between
                // may either last or move on by one step. Skipping a phase or going back fails in
                // both branches.
                if (principal(*previous)) {
                    EXPECT_EQ(phase, next(*previous)) << EnumName(month) << " " << day;
                } else {
                    EXPECT_TRUE(phase == *previous || phase == next(*previous))
                        << EnumName(month) << " " << day;
                }
            }
            // Adds 1 on each NewMoon day. As the rule above forbids two such days in a row, the
            // number of days equals the number of new moons.
            newMoons += phase == MoonPhaseEnum::NewMoon;
            previous = phase;
        }
    }
    EXPECT_EQ(newMoons, 13); // 2027 has thirteen new moons, two of them in August
}

// The order rules of the previous test would still hold if every phase were moved by one day.
// Fixed dates tie the cycle to the calendar.
TEST_F(ResourceTextsTest, MoonPhasesMatchKnownEventsOf2027InMoscowTime) {
    struct Event {
        MonthsEnum month;
        int day;
        MoonPhaseEnum phase;
    };
    // The solar eclipses of 6 February and 2 August 2027 fall at new moon; the penumbral lunar
    // eclipse of the night of 20 February (UT) is already 21 February in Moscow.
    const Event events[] = {
        {MonthsEnum::February, 6, MoonPhaseEnum::NewMoon},
        {MonthsEnum::February, 21, MoonPhaseEnum::FullMoon},
        {MonthsEnum::August, 2, MoonPhaseEnum::NewMoon},
        {MonthsEnum::August, 31, MoonPhaseEnum::NewMoon},
        {MonthsEnum::August, 17, MoonPhaseEnum::FullMoon},
    };
    for (const auto& e : events) {
        EXPECT_EQ(MoonPhaseOn(parser, e.month, e.day), e.phase)
            << EnumName(e.month) << " " << e.day;
    }
    // The days around a new moon are the waning and the waxing crescent.
    EXPECT_EQ(MoonPhaseOn(parser, MonthsEnum::August, 1), MoonPhaseEnum::WaningCrescent);
    EXPECT_EQ(MoonPhaseOn(parser, MonthsEnum::August, 3), MoonPhaseEnum::WaxingCrescent);
}

TEST_F(ResourceTextsTest, EveryYearOfTheMoonCalendarIsWholeAnd2027IsTheYearlessMonths) {
    // Both bounds are included. February is expected to have 29 rows in every year, common years
    // too, because DaysInMonth knows nothing of the year.
    for (int year = DataParser::FirstMoonYear; year <= DataParser::LastMoonYear; ++year) {
        for (const auto& month : EnumMembers<MonthsEnum>::Values) {
            SCOPED_TRACE(std::to_string(year) + " " + std::string(month.Name));
            const int days = DaysInMonth[EnumValue(month.Value)];
            ASSERT_NO_THROW(parser.GetMoonCalendarDescription(year, month.Value, days));
            // Has to be a copy: the yearless lookup below loads the parser's table anew, and a
            // reference would end up compared with itself.
            const auto table = parser.MoonForecastDictionary();
            ASSERT_EQ(table.size(), static_cast<std::size_t>(days));
            if (year == 2027) {
                // Any day would do, since one lookup loads the full month.
                parser.GetMoonCalendarDescription(month.Value, 1);
                EXPECT_EQ(table, parser.MoonForecastDictionary());
            }
        }
    }
}

// Where the Moscow date differs from UT, the day before is listed too: 22:27 UT on 9 December 2030
// plus three hours is 01:27 on the 10th, so the 9th must still be WaxingGibbous. Neighbouring days
// also prove that the principal phase holds one day only.
TEST_F(ResourceTextsTest, PrincipalPhasesOfOtherYearsFallOnTheirMoscowDay) {
    struct Event {
        int year;
        MonthsEnum month;
        int day;
        MoonPhaseEnum phase;
    };
    const Event events[] = {
        // Eclipses of 2026: annular 17 February, total lunar 3 March, total solar 12 August
        // (20:46 in Moscow), partial lunar 28 August; and the full moon of 24 December.
        {2026, MonthsEnum::February, 17, MoonPhaseEnum::NewMoon},
        {2026, MonthsEnum::March, 3, MoonPhaseEnum::FullMoon},
        {2026, MonthsEnum::August, 12, MoonPhaseEnum::NewMoon},
        {2026, MonthsEnum::August, 28, MoonPhaseEnum::FullMoon},
        {2026, MonthsEnum::December, 24, MoonPhaseEnum::FullMoon},
        {2026, MonthsEnum::December, 23, MoonPhaseEnum::WaxingGibbous},
        {2026, MonthsEnum::December, 25, MoonPhaseEnum::WaningGibbous},
        // Eclipses of 2030: annular 1 June, partial lunar 15 June (evening in Moscow), total
        // solar 25 November, and the penumbral lunar eclipse of 9 December at 22:27 UT, which
        // is already 10 December in Moscow.
        {2030, MonthsEnum::June, 1, MoonPhaseEnum::NewMoon},
        {2030, MonthsEnum::June, 15, MoonPhaseEnum::FullMoon},
        {2030, MonthsEnum::June, 16, MoonPhaseEnum::WaningGibbous},
        {2030, MonthsEnum::November, 25, MoonPhaseEnum::NewMoon},
        {2030, MonthsEnum::December, 9, MoonPhaseEnum::WaxingGibbous},
        {2030, MonthsEnum::December, 10, MoonPhaseEnum::FullMoon},
        // The book's worked example of a last quarter: 21 January 2044, 23:47 dynamical time,
        // which is 22 January in Moscow.
        {2044, MonthsEnum::January, 21, MoonPhaseEnum::WaningGibbous},
        {2044, MonthsEnum::January, 22, MoonPhaseEnum::LastQuater},
        // 2028 opens between the new moon of 27 December and the first quarter of 5 January;
        // its partial eclipses of 12 and 26 January.
        {2028, MonthsEnum::January, 1, MoonPhaseEnum::WaxingCrescent},
        {2028, MonthsEnum::January, 12, MoonPhaseEnum::FullMoon},
        {2028, MonthsEnum::January, 26, MoonPhaseEnum::NewMoon},
    };
    for (const auto& e : events) {
        EXPECT_EQ(parser.GetMoonCalendarDescription(e.year, e.month, e.day).MoonPhase, e.phase)
            << e.year << " " << EnumName(e.month) << " " << e.day;
    }
}

TEST_F(ResourceTextsTest, EveryJapaneseLineCutsIntoLuckKnownColourAndThing) {
    std::set<std::string> colorNames;
    for (const auto& color : parser.JapanColors().ColorDatas()) {
        colorNames.insert(color.ColorName);
    }
    for (const auto& sign : EnumMembers<ZodiacEnum>::Values) {
        for (const auto& month : EnumMembers<MonthsEnum>::Values) {
            SCOPED_TRACE(std::string(sign.Name) + "/" + std::string(month.Name));
            const int days = DaysInMonth[EnumValue(month.Value)];
            // Starts empty for each sign and month, so a thing may return in another month but not
            // within the same one.
            std::set<std::string> things;
            ASSERT_NO_THROW(parser.GetJananForecastDesription(sign.Value, month.Value, days));
            const auto table = parser.JapanForecastDictionary();
            for (int day = 1; day <= days; ++day) {
                SCOPED_TRACE(day);
                ASSERT_EQ(table.count(day), 1u);
                // Declared outside the macro, which wraps its statement in a block of its own; a
                // record declared inside would not be visible to the checks below.
                JananForecastDesription record;
                ASSERT_NO_THROW(record = parser.GetConvertedJapanText(table.at(day)));
                // Fatal, because back() on an empty string is undefined. Two characters are the
                // shortest valid form, one digit and the percent sign.
                ASSERT_GE(record.LuckyPercent.size(), 2u);
                EXPECT_EQ(record.LuckyPercent.back(), '%');
                // stoi stops at the first character that is not a digit, so "85%" gives 85.
                const int luck = std::stoi(record.LuckyPercent);
                EXPECT_GE(luck, 0);
                EXPECT_LE(luck, 100);
                EXPECT_EQ(colorNames.count(record.ColorName), 1u) << record.ColorName;
                EXPECT_GE(WordCount(record.ThingName), 1u);
                EXPECT_LE(WordCount(record.ThingName), 3u) << record.ThingName;
                EXPECT_FALSE(NamesAColour(record.ThingName, colorNames)) << record.ThingName;
                things.insert(record.ThingName);
            }
            EXPECT_EQ(parser.JapanForecastDictionary().size(), static_cast<std::size_t>(days));
            // A set drops duplicates, so in a month of 31 days one repeated thing leaves 30.
            EXPECT_EQ(things.size(), static_cast<std::size_t>(days)) << "a thing repeats";
        }
    }
}

TEST_F(ResourceTextsTest, EveryCompatibilityEntryIsComplete) {
    if (!HasFolder("ZoidacsCompatibility")) {
        GTEST_SKIP() << "resources/texts/ZoidacsCompatibility not there yet";
    }
    for (const auto& men : EnumMembers<ZodiacEnum>::Values) {
        for (const auto& women : EnumMembers<ZodiacEnum>::Values) {
            SCOPED_TRACE(std::string(men.Name) + " + " + std::string(women.Name));
            CompatibilityDescription entry;
            ASSERT_NO_THROW(entry = parser.GetCompatibility(men.Value, women.Value));
            for (const auto* text : {&entry.LoveText, &entry.FriendShipText, &entry.WeddingText}) {
                // The limits are in characters, not bytes: 150 Cyrillic letters take 300 bytes, so
                // size() would let texts of half the length pass.
                EXPECT_GE(Utf8Length(*text), 150u) << *text;
                EXPECT_LE(Utf8Length(*text), 500u) << *text;
            }
            for (int result : {entry.LoveResult, entry.FriendShipResult, entry.WedResult}) {
                EXPECT_GE(result, 0);
                EXPECT_LE(result, 100);
            }
        }
        // Still 12 after the second and later men's signs, so the dictionary must hold the pairs
        // of one men's sign at a time and not pile up.
        EXPECT_EQ(parser.CompatibilityDictionary().size(), 12u);
    }
}

} // namespace
} // namespace selvanor
