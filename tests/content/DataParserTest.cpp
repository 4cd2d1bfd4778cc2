/*
 * Checks the content parser against texts held in memory: what it returns, what it throws, and
 * which table it holds afterwards. The fixture joins a parser to a text source, a counter for the
 * failure panel and a log; a test stores a text under a path such as Zodiacs/Leo/January and then
 * asks for a sign, month and day. The parser keeps the table it parsed last, so the order of calls
 * within a test matters. Failed daily forecasts show the panel and give an empty record, while the
 * other kinds throw ContentError, the Japanese one when its current table has no usable line. The
 * last tests call the JSON readers and the file-backed source directly.
 */
#include "content/DataParser.h"

#include "content/ContentError.h"
#include "content/ResourceTextSource.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace selvanor {
namespace {

const engine::Color Blue{0.1f, 0.2f, 0.9f, 1.0f};
const engine::Color Green{0.1f, 0.8f, 0.2f, 1.0f};
const engine::Color Red{0.9f, 0.1f, 0.1f, 1.0f};

JapanColorsSO TestColors() {
    // The order matters: blue comes first and is therefore the colour given for a name without a
    // match. The capital letter in "Красный" is there to show that the names in the list are
    // lower-cased before the comparison.
    return JapanColorsSO({{"blue", Blue}, {"green", Green}, {"Красный", Red}});
}

class DataParserTest : public ::testing::Test {
protected:
    // The source is declared before the parser and so exists when the parser is built on it. Tests
    // change it afterwards, and the parser sees the new texts at its next load.
    DataParserTest() : parser(source, TestColors()) {
        // Both callbacks capture the fixture, whose members outlive every call a test makes.
        parser.SetFailedObject([this] { ++failedShown; });
        parser.SetDebugLog([this](std::string_view line) { log.emplace_back(line); });
    }

    MemoryTextSource source;
    DataParser parser;
    int failedShown = 0;
    std::vector<std::string> log;
};

TEST_F(DataParserTest, ForecastReadsTheMonthOfTheSignAndTheDayMember) {
    source.Set("Zodiacs/Leo/January", R"({"30": {"Description": "Jan 30"},
                                         "31": {"Description": "Jan 31"}})");
    source.Set("Zodiacs/Leo/February", R"({"1": {"Description": "Feb 1"}})");
    source.Set("Zodiacs/Aries/January", R"({"31": {"Description": "Aries"}})");

    EXPECT_EQ(
        parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::January, 31).Description,
        "Jan 31");
    EXPECT_EQ(
        parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::February, 1).Description,
        "Feb 1");
    // A new month replaces the table instead of adding to it: January had two days, February has
    // one, and one is left.
    EXPECT_EQ(parser.ZodiacForecastDictionary().size(), 1u);
    EXPECT_EQ(failedShown, 0);
}

// Whatever goes wrong, the caller gets a default record and the panel is shown once. No exception
// is expected here, unlike with the moon calendar and the compatibility.
TEST_F(DataParserTest, ForecastFailuresShowThePanelAndGiveAnEmptyRecord) {
    const std::string good = R"({"1": {"Description": "one"}, "2": {"Description": "two"}})";
    struct Case {
        const char* name;
        // No value and an empty text are different cases: the first removes the resource, the
        // second leaves one with nothing in it.
        std::optional<std::string> text; // nullopt: no resource
        int day;
    };
    const Case cases[] = {
        {"no resource", std::nullopt, 1},
        {"not JSON", std::string(R"({"1": {"Description": "one")"), 1},
        {"empty text", std::string(), 1},
        {"array root", std::string(R"([{"Description": "one"}])"), 1},
        {"day is not a number", std::string(R"({"first": {"Description": "one"}})"), 1},
        {"day is not an object", std::string(R"({"1": "one"})"), 1},
        {"description is a number", std::string(R"({"1": {"Description": 5}})"), 1},
        {"no such day", good, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts by loading the good table of two days, so the size checked at the end
        // does not depend on the round before.
        source.Set("Zodiacs/Leo/June", good);
        ASSERT_EQ(
            parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::June, 2).Description,
            "two");
        // Reset after the good load, so the count below belongs to the failing call.
        failedShown = 0;
        if (c.text) {
            source.Set("Zodiacs/Leo/June", *c.text);
        } else {
            source.Remove("Zodiacs/Leo/June");
        }
        EXPECT_EQ(parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::June, c.day),
                  ZodiacForecastDescrtiption{});
        EXPECT_EQ(failedShown, 1);
        // A failed load or parse leaves the previous table; a missing day leaves the new one.
        EXPECT_EQ(parser.ZodiacForecastDictionary().size(), 2u);
    }
}

// The table is empty before the call and holds two days after it, although the call failed:
// parsing succeeded and put the new table in force before the day was looked up.
TEST_F(DataParserTest, MissingDayKeepsTheJustParsedTable) {
    source.Set("Zodiacs/Virgo/April", R"({"1": {"Description": "a"}, "29": {"Description": "b"}})");
    EXPECT_EQ(parser.GetZodiacForecastDecription(ZodiacEnum::Virgo, MonthsEnum::April, 30),
              ZodiacForecastDescrtiption{});
    EXPECT_EQ(failedShown, 1);
    // Checked first, because at(29) throws when the table was not taken over.
    ASSERT_EQ(parser.ZodiacForecastDictionary().size(), 2u);
    EXPECT_EQ(parser.ZodiacForecastDictionary().at(29).Description, "b");
}

TEST_F(DataParserTest, JsonMembersIgnoreCaseAndUnknownOnesAndTheByteOrderMark) {
    // The byte order mark stands in an ordinary literal joined to the raw one, since a raw literal
    // would keep the \x escapes as plain characters.
    source.Set("Zodiacs/Leo/May", "\xEF\xBB\xBF"
                                  R"({"7": {"DESCRIPTION": "upper", "Mood": 3,
        "extra": {"nested": [1, 2]}}, "8": {}, "9": {"description": null}})");
    EXPECT_EQ(parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::May, 7).Description,
              "upper");
    // A day without a description, like day 9 with null, gives an empty text and counts as
    // success; the panel counter stays at 0.
    EXPECT_EQ(parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::May, 8).Description,
              "");
    EXPECT_EQ(parser.GetZodiacForecastDecription(ZodiacEnum::Leo, MonthsEnum::May, 9).Description,
              "");
    EXPECT_EQ(failedShown, 0);
}

TEST_F(DataParserTest, MoonCalendarIsTheSameForEverySignAndReadsPhaseByNameOrNumber) {
    // The path holds no sign, so one text serves them all. Day 6 gives its phase as the number 2,
    // day 7 as a name in lower case, and both mean LastQuater; day 8 has the number as a text,
    // "4", which gives NewMoon.
    source.Set("MoonPhases/March", R"({
        "5": {"MoonPhase": "WaxingGibbous", "AllowText": ["Стрижка"], "BanText": ["Ссоры"]},
        "6": {"moonphase": 2, "allowtext": [], "bantext": ["a", "b"]},
        "7": {"MoonPhase": "lastquater"},
        "8": {"MoonPhase": "4"}})");
    const auto fifth = parser.GetMoonCalendarDescription(MonthsEnum::March, 5);
    EXPECT_EQ(fifth.MoonPhase, MoonPhaseEnum::WaxingGibbous);
    EXPECT_EQ(fifth.AllowText, std::vector<std::string>{"Стрижка"});
    EXPECT_EQ(fifth.BanText, std::vector<std::string>{"Ссоры"});
    const auto sixth = parser.GetMoonCalendarDescription(MonthsEnum::March, 6);
    EXPECT_EQ(sixth.MoonPhase, MoonPhaseEnum::LastQuater);
    // The inner parentheses are needed: the macro would otherwise split its arguments at the comma
    // between the braces.
    EXPECT_EQ(sixth.BanText, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(parser.GetMoonCalendarDescription(MonthsEnum::March, 7).MoonPhase,
              MoonPhaseEnum::LastQuater);
    EXPECT_EQ(parser.GetMoonCalendarDescription(MonthsEnum::March, 8).MoonPhase,
              MoonPhaseEnum::NewMoon);
}

TEST_F(DataParserTest, MoonCalendarFailuresReachTheCaller) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        int day;
        // Tells a failed parse from a failed lookup: 1 means the good table is still in force, 2
        // that the new text was parsed and merely lacks the day.
        std::size_t tableAfter; // the table of the good month is 1 entry
    };
    const std::string good = R"({"1": {"MoonPhase": "NewMoon"}})";
    const Case cases[] = {
        {"no resource", std::nullopt, 1, 1},
        {"not JSON", std::string("{\"1\": "), 1, 1},
        {"phase out of range", std::string(R"({"1": {"MoonPhase": 8}})"), 1, 1},
        {"negative phase", std::string(R"({"1": {"MoonPhase": -1}})"), 1, 1},
        {"unknown phase name", std::string(R"({"1": {"MoonPhase": "HalfMoon"}})"), 1, 1},
        {"activities not a list", std::string(R"({"1": {"AllowText": "Стрижка"}})"), 1, 1},
        {"no such day", std::string(R"({"1": {}, "2": {}})"), 31, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source.Set("MoonPhases/July", good);
        // Also puts the one-day table in force, which gives the size check below a known starting
        // point.
        ASSERT_NO_THROW(parser.GetMoonCalendarDescription(MonthsEnum::July, 1));
        if (c.text) {
            source.Set("MoonPhases/July", *c.text);
        } else {
            source.Remove("MoonPhases/July");
        }
        EXPECT_THROW(parser.GetMoonCalendarDescription(MonthsEnum::July, c.day), ContentError);
        EXPECT_EQ(parser.MoonForecastDictionary().size(), c.tableAfter);
    }
    // These failures go to the caller as exceptions and leave the forecast's panel alone.
    EXPECT_EQ(failedShown, 0);
}

TEST_F(DataParserTest, MoonCalendarOfADateReadsItsYearAndFallsBackOutsideTheCoveredYears) {
    // The same day has a different phase in each of these files, so the phase returned tells which
    // file was read.
    source.Set("MoonPhases/December", R"({"24": {"MoonPhase": "WaxingCrescent"}})");
    source.Set("MoonPhases/2026/December", R"({"24": {"MoonPhase": "FullMoon"}})");
    source.Set("MoonPhases/2045/December", R"({"24": {"MoonPhase": "NewMoon"}})");
    source.Set("MoonPhases/2046/December", R"({"24": {"MoonPhase": "LastQuater"}})");
    struct Case {
        int year;
        MoonPhaseEnum phase;
    };
    // 2026 and 2045 are read from their own files, while 2046 and 2023 fall back to the file
    // without a year.
    const Case cases[] = {
        {2026, MoonPhaseEnum::FullMoon},
        {2045, MoonPhaseEnum::NewMoon},
        // Outside the covered years even a file that happens to exist is not read.
        {2046, MoonPhaseEnum::WaxingCrescent},
        {2023, MoonPhaseEnum::WaxingCrescent},
        {1, MoonPhaseEnum::WaxingCrescent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(parser.GetMoonCalendarDescription(c.year, MonthsEnum::December, 24).MoonPhase,
                  c.phase);
    }
    // A covered year whose month is missing is an error, not another year's moon.
    EXPECT_THROW(parser.GetMoonCalendarDescription(2030, MonthsEnum::December, 24), ContentError);
    // The year's file exists but has no day 25, which is an error as well.
    EXPECT_THROW(parser.GetMoonCalendarDescription(2026, MonthsEnum::December, 25), ContentError);
    // December's own file is there, so a month of 12 would succeed if that value meant December.
    // It lies outside the enumeration and is refused.
    EXPECT_THROW(parser.GetMoonCalendarDescription(2026, static_cast<MonthsEnum>(12), 24),
                 ContentError);
}

TEST_F(DataParserTest, CutsJapaneseLines) {
    struct Case {
        std::string line;
        std::string luck, color, thing;
    };
    // The labels may be in either language, and the thing keeps a colon of its own, as in "a: b".
    // Tabs, no-break spaces (C2 A0) and ideographic spaces (E3 80 80) are trimmed like plain ones.
    // The literal is broken after \xA0 because a hex escape takes in every hex digit that follows
    // and would swallow the 55.
    const Case cases[] = {
        {"Luck: 80% Colour: blue Thing: red umbrella", "80%", "blue", "red umbrella"},
        {"Luck:   75%  Colour: green  Thing:  fan ", "75%", "green", "fan"},
        {"Удача: 80% Цвет: синий Предмет: красный зонт", "80%", "синий", "красный зонт"},
        {"Luck:\t90% Colour: blue Thing: a: b", "90%", "blue", "a: b"},
        {"Удача:\xC2\xA0"
         "55% Цвет: синий Предмет: веер\xE3\x80\x80",
         "55%", "синий", "веер"},
        {"Luck: 10% Colour: blue Thing:", "10%", "blue", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto cut = parser.GetConvertedJapanText(c.line);
        EXPECT_EQ(cut.LuckyPercent, c.luck);
        EXPECT_EQ(cut.ColorName, c.color);
        EXPECT_EQ(cut.ThingName, c.thing);
    }
    // Drops the lines logged by the loop, so that the comparison sees those of a single cut.
    log.clear();
    parser.GetConvertedJapanText("Luck: 80% Colour: blue Thing: red umbrella");
    // The first line is the rest after the first label with its leading space gone; the second is
    // the tail after the last label, logged before it is trimmed and so with its space.
    EXPECT_EQ(log, (std::vector<std::string>{"text 80% Colour: blue Thing: red umbrella",
                                             " red umbrella"}));
}

TEST_F(DataParserTest, JapaneseLinesThatCannotBeCutReachTheCaller) {
    // Each line lacks a part or the space that separates two. A line that ends right after its
    // third label is not among them: it is cut above and gives an empty thing.
    for (const char* line :
         {"", "Luck: 80%", "Luck:    ", "Luck: 80% Colour: blue", "Luck: 80% Colour:blue", "80%"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(parser.GetConvertedJapanText(line), ContentError);
    }
}

// Lower-casing applies to the names in the list, not to the name in the line. So "green" is found,
// while "Green" has no match and gets the first colour.
TEST_F(DataParserTest, JapaneseColourIsLookedUpByItsLowerCaseName) {
    struct Case {
        const char* line;
        engine::Color color;
    };
    const Case cases[] = {
        {"L: 1% C: green T: fan", Green},
        {"L: 1% C: Green T: fan", Blue},  // no match: the first colour
        {"L: 1% C: красный T: fan", Red}, // the entry "Красный" lower-cases in Cyrillic too
        {"L: 1% C: Красный T: fan", Blue},
        {"L: 1% C: purple T: fan", Blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(parser.GetConvertedJapanText(c.line).JapanColor, c.color);
    }
}

TEST(JapanColorsSOTest, EmptyListGivesOpaqueWhite) {
    // With no entries there is no first colour to fall back on, so white with full alpha is given.
    EXPECT_EQ(JapanColorsSO().GetColorWithName("blue"), (engine::Color{1, 1, 1, 1}));
}

TEST_F(DataParserTest, JapaneseMonthThatFailsLeavesThePreviousTableInForce) {
    EXPECT_THROW(parser.GetJananForecastDesription(ZodiacEnum::Leo, MonthsEnum::May, 1),
                 ContentError); // nothing parsed yet: the empty table

    source.Set("JapanZodiacs/Leo/May", R"({"1": "L: 10% C: blue T: May thing"})");
    EXPECT_EQ(parser.GetJananForecastDesription(ZodiacEnum::Leo, MonthsEnum::May, 1).ThingName,
              "May thing");

    // The closing brace is missing, so June does not parse and May's table stays.
    source.Set("JapanZodiacs/Leo/June", R"({"1": "L: 20% C: green T: June thing")");
    // The call succeeds with May's entry for the same day; the caller gets no sign that June
    // failed.
    EXPECT_EQ(parser.GetJananForecastDesription(ZodiacEnum::Leo, MonthsEnum::June, 1).ThingName,
              "May thing");
    EXPECT_EQ(parser.GetJananForecastDesription(ZodiacEnum::Leo, MonthsEnum::July, 1).ThingName,
              "May thing"); // no resource at all
    // The lookup goes to May's table, which has no day 2, and a missing day does throw.
    EXPECT_THROW(parser.GetJananForecastDesription(ZodiacEnum::Leo, MonthsEnum::June, 2),
                 ContentError);

    // Valid JSON, but the day's value is not a text, so the table as a whole is refused and May's
    // stays.
    source.Set("JapanZodiacs/Leo/June", R"({"1": 5})");
    EXPECT_EQ(parser.GetJananForecastDesription(ZodiacEnum::Leo, MonthsEnum::June, 1).ThingName,
              "May thing");
    // Here the value is a text, so the table is taken over; the failure comes later, when the line
    // is cut, and reaches the caller.
    source.Set("JapanZodiacs/Leo/June", R"({"1": "L:10%"})");
    EXPECT_THROW(parser.GetJananForecastDesription(ZodiacEnum::Leo, MonthsEnum::June, 1),
                 ContentError);
    EXPECT_EQ(failedShown, 0);
}

TEST_F(DataParserTest, CompatibilityReadsTheMansTableAndTheWomansEntry) {
    // The man's sign picks the file, the woman's the entry in it. Signs and member names match in
    // any case, and a member such as "Note" is ignored.
    source.Set("ZoidacsCompatibility/Leo/compfile", R"({
        "Aries": {"LoveText": "love", "LoveResult": 81, "FriendShipText": "friends",
                  "FriendShipResult": 62, "WeddingText": "wedding", "WedResult": 73},
        "leo": {"lovetext": "same", "LOVERESULT": 50, "Note": "passed over"}})");
    const auto entry = parser.GetCompatibility(ZodiacEnum::Leo, ZodiacEnum::Aries);
    EXPECT_EQ(entry, (CompatibilityDescription{"love", 81, "friends", 62, "wedding", 73}));
    const auto same = parser.GetCompatibility(ZodiacEnum::Leo, ZodiacEnum::Leo);
    EXPECT_EQ(same.LoveText, "same");
    EXPECT_EQ(same.LoveResult, 50);
    EXPECT_EQ(parser.CompatibilityDictionary().size(), 2u);
    // Aries has no file of its own, and the pair in Leo's table is not used the other way round.
    EXPECT_THROW(parser.GetCompatibility(ZodiacEnum::Aries, ZodiacEnum::Leo), ContentError);
    // Leo's file is there but has no entry for Pisces.
    EXPECT_THROW(parser.GetCompatibility(ZodiacEnum::Leo, ZodiacEnum::Pisces), ContentError);
    EXPECT_EQ(parser.CompatibilityDictionary().size(), 2u); // replaced by the same table
}

TEST_F(DataParserTest, BrokenCompatibilityTablesReachTheCaller) {
    // Results have to be whole JSON numbers that fit: "80" is a text, 1.5 has a fraction, and
    // 4294967296 is 2^32, which cut to 32 bits would come out as 0. A name that is no sign spoils
    // the table too, even though the entry asked for is another one.
    for (const char* text :
         {"", "[]", R"({"Ophiuchus": {}})", R"({"Aries": []})",
          R"({"Aries": {"LoveResult": "80"}})", R"({"Aries": {"LoveResult": 4294967296}})",
          R"({"Aries": {"LoveResult": 1.5}})", R"({"Aries": {"LoveText": ["a"]}})"}) {
        SCOPED_TRACE(text);
        source.Set("ZoidacsCompatibility/Aries/compfile", text);
        EXPECT_THROW(parser.GetCompatibility(ZodiacEnum::Aries, ZodiacEnum::Aries), ContentError);
    }
}

TEST_F(DataParserTest, ValuesOutsideTheEnumerationsAreFailuresNotCrashes) {
    // Casts can carry values that name no sign or month. The parser has to treat them like any
    // other failure of the same kind: the panel for the forecast, ContentError for the rest.
    const auto badSign = static_cast<ZodiacEnum>(42);
    const auto badMonth = static_cast<MonthsEnum>(-1);
    EXPECT_EQ(parser.GetZodiacForecastDecription(badSign, MonthsEnum::May, 1),
              ZodiacForecastDescrtiption{});
    EXPECT_EQ(failedShown, 1);
    EXPECT_THROW(parser.GetMoonCalendarDescription(badMonth, 1), ContentError);
    EXPECT_THROW(parser.GetJananForecastDesription(badSign, MonthsEnum::May, 1), ContentError);
    EXPECT_THROW(parser.GetCompatibility(ZodiacEnum::Leo, badSign), ContentError);
}

TEST(ContentJsonTest, LaterDuplicateMemberWins) {
    // "5" and "05" are both day 5, so the second entry replaces the first and "c" is left.
    const auto parsed = ParseZodiacForecastTable(R"({"5": {"Description": "a", "description": "b"},
                                     "05": {"Description": "c"}})");
    ASSERT_TRUE(parsed.Value);
    EXPECT_EQ(parsed.Value->at(5).Description, "c");
}

TEST(ContentJsonTest, DayNumbers) {
    EXPECT_EQ(ParseDayNumber("31"), 31);
    EXPECT_EQ(ParseDayNumber("+7"), 7);
    // The lowest 32-bit value is still accepted, so the reader checks the form and the size of the
    // number, not whether a month has such a day. 2147483648 is one past the highest and is
    // refused, as are spaces on either side.
    EXPECT_EQ(ParseDayNumber("-2147483648"), INT32_MIN);
    for (const char* bad :
         {"", "-", "1.0", " 1", "1 ", "2147483648", "99999999999999999999", "x1"}) {
        EXPECT_EQ(ParseDayNumber(bad), std::nullopt) << bad;
    }
}

TEST(ResourceTextSourceTest, OnlyPlainResourcePathsReachTheFileSystem) {
    // Reads the project's own resource folder, so the two good paths have to exist there.
    const engine::Resources resources({SELVANOR_SOURCE_RESOURCES});
    const ResourceTextSource source(resources);
    for (const char* good : {"Zodiacs/Leo/January", "MoonPhases/May"}) {
        EXPECT_TRUE(source.Load(good).has_value()) << good;
    }
    // The strings are std::string because of the last one: the explicit length 3 keeps the zero
    // byte, at which a plain C string would end and leave "a".
    const std::string bads[] = {"",   "/etc/passwd", "../secret", "Zodiacs/../../x",     "a//b",
                                "a/", "a\\b",        "a.b",       std::string("a\0b", 3)};
    for (const auto& bad : bads) {
        EXPECT_FALSE(source.Load(bad).has_value()) << bad;
    }
    // The refusals above leave the source usable. A month that does not exist gives no text, and a
    // path with ".." is refused although it ends like the good one.
    EXPECT_TRUE(source.Load("MoonPhases/May").has_value());
    EXPECT_FALSE(source.Load("MoonPhases/Smarch").has_value());
    EXPECT_FALSE(source.Load("../resources/texts/MoonPhases/May").has_value());
}

TEST(ResourceTextSourceTest, ATextReadAgainComesFromMemoryWhileItIsAmongTheLastFew) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("selvanor-texts-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "texts");
    const auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(root / "texts" / (name + ".json")) << text;
    };
    // Writes one file more than the source keeps, T0 up to T followed by the value of Kept.
    for (int i = 0; i <= static_cast<int>(ResourceTextSource::Kept); ++i) {
        write("T" + std::to_string(i), "text " + std::to_string(i));
    }
    const engine::Resources resources({root});
    const ResourceTextSource source(resources);
    EXPECT_EQ(source.Load("T0"), "text 0");
    // With the file gone, a second read can succeed from memory alone.
    fs::remove(root / "texts" / "T0.json");
    EXPECT_EQ(source.Load("T0"), "text 0") << "not read from the disk again";
    // Loads as many other texts as the source keeps, which pushes T0 out. If Kept were 4, T1 to T4
    // would take the four places.
    for (int i = 1; i <= static_cast<int>(ResourceTextSource::Kept); ++i) {
        EXPECT_EQ(source.Load("T" + std::to_string(i)), "text " + std::to_string(i));
    }
    EXPECT_EQ(source.Load("T0"), std::nullopt) << "dropped after newer ones, read again: gone";
    EXPECT_EQ(source.Load("Absent"), std::nullopt);
    fs::remove_all(root);
}

} // namespace
} // namespace selvanor

namespace selvanor {
namespace {

TEST(ContentJsonTest, QuickAndGeneralForecastReadersAgree) {
    // Each text either takes the quick path or not; either way the result is the general one.
    struct Case {
        const char* text;
        // Whether the quick reader is expected to give a table. False does not make the text
        // invalid: an escape or a null is left to the general reader.
        bool quick;
    };
    // In a raw literal the \n stays a backslash and a letter, so the reader meets a JSON escape
    // and not a line break. "5" and "05" differ as names, so the quick reader takes them and has
    // to let the later one win, as the general one does.
    const Case cases[] = {
        {R"({"1": {"Description": "Сегодня"}, "2": {"description": "b", "x": "y"}})", true},
        {"\xEF\xBB\xBF{ \"31\" : { } }\r\n", true},
        {R"({})", true},
        {R"({"1": {"Description": "line\nbreak"}})", false},           // escape
        {R"({"1": {"Description": null}})", false},                    // not a string
        {R"({"1": {"Description": "a", "Description": "b"}})", false}, // repeated name
        {R"({"5": {"Description": "a"}, "05": {"Description": "b"}})", true},
        {R"({"1": {"Description": "a"}} x)", false},                 // trailing text
        {"{\"1\": {\"Description\": \"\xC0\xAF\"}}", false},         // overlong UTF-8
        {"{\"1\": {\"Description\": \"\xED\xA0\x80\"}}", false},     // encoded surrogate
        {"{\"1\": {\"Description\": \"\xF4\x90\x80\x80\"}}", false}, // past U+10FFFF
        {R"({"day": {"Description": "a"}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto quick = ReadPlainZodiacForecastTable(c.text);
        EXPECT_EQ(quick.has_value(), c.quick);
        const auto general = ParseZodiacForecastTableGeneral(c.text);
        // Where the quick reader gives a table, the general one has to accept the text too and
        // give the same days. Where it gives none, there is nothing to compare at this point.
        if (quick) {
            ASSERT_TRUE(general.Value);
            EXPECT_EQ(*quick, *general.Value);
        }
        const auto both = ParseZodiacForecastTable(c.text);
        // Holds for every case, failures included: where the general reader gives no table, the
        // combined one must not give one either.
        EXPECT_EQ(both.Value, general.Value);
    }
}

} // namespace
} // namespace selvanor
