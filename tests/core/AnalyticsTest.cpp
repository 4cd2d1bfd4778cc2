/*
 * Exercises analytics from the property sets that AmplitudeManager builds to the lines that
 * JsonLinesAnalyticsSink writes to disk. Without a sink the manager's methods still return their
 * key and value pairs, which are compared directly. With one, each call should add a JSON line to
 * analytics.jsonl in a temporary folder, and the tests read that file back and parse it. The sink
 * is passed to the manager by pointer, so each test declares the sink first and it is destroyed
 * last. The remaining tests cover rotation, failures and the switches that turn recording off.
 */
#include "TempDir.h"
#include "core/AmplitudeManager.h"
#include "core/JsonLinesAnalyticsSink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace selvanor {
namespace {

using test_support::ReadFile;
using test_support::ScopedEnv;
using test_support::TempDir;

// Dereferences the result unchecked, so pass only dates that exist.
engine::DateTime Date(int y, int m, int d) {
    return *engine::DateTime::FromParts(y, m, d);
}

TEST(AmplitudeManagerTest, PropertySetsHaveTheirKeysInOrder) {
    AmplitudeManager amplitude;
    // The time of day must leave no trace: the expected keys hold the date alone, with 3 and 5
    // padded to 03 and 05.
    const auto birthday = *engine::DateTime::FromParts(1990, 3, 5, 23, 30);
    const PropertySet birthdayKeys = {
        {"User_Birthday_Year", "1990"}, {"User_Birthday_Month", "03"}, {"User_Birthday_Day", "05"}};
    // Puts the extra pair after the three birthday keys. Order counts, because the sets are
    // compared element by element.
    auto with = [&](std::pair<std::string, std::string> extra) {
        PropertySet set = birthdayKeys;
        set.push_back(std::move(extra));
        return set;
    };
    struct Case {
        const char* what;
        PropertySet got, expected;
    };
    // Keys and enum names are compared letter for letter, so spellings such as LigthTheme have to
    // stay the same here and in the code that emits them. All the calls run while this array is
    // built, before the first check.
    const Case cases[] = {
        {"sign", amplitude.LogRegistraitionSign(ZodiacEnum::Leo), {{"Current_Sign", "Leo"}}},
        {"theme ad",
         amplitude.LogThemeAdsSuccess(ThemeEnum::GoldTheme),
         {{"Ads_Theme", "GoldTheme"}}},
        {"gender", amplitude.LogRegistraitionGender(SexEnum::Female), {{"User_Gender", "Female"}}},
        {"notification",
         amplitude.LogRegistraitionNotification(NotificationEnum::Standart),
         {{"Registraited_Notification", "Standart"}}},
        {"birthday", amplitude.LogRegistraitionBirthday(birthday), birthdayKeys},
        {"horoscope", amplitude.LogHoroscope(birthday, ZodiacEnum::Pisces, DayEnum::Tomorrow),
         with({"Current_Sign", "Pisces"})},
        {"share", amplitude.LogShare(birthday, PageEnum::Tomorrow),
         with({"Current_Share_Page", "Tomorrow"})},
        {"confirm",
         amplitude.LogConfirmShare(PageEnum::CompatibleMarrige),
         {{"Current_Share_Page", "CompatibleMarrige"}}},
        {"set theme",
         amplitude.LogSettingsChangeTheme(ThemeEnum::LigthTheme),
         {{"Set_Theme", "LigthTheme"}}},
        {"compatibility",
         amplitude.LogCompatibilitySigns(ZodiacEnum::Aries, ZodiacEnum::Leo),
         {{"Men_Sign", "Aries"}, {"Women_Sign", "Leo"}}},
        {"switch",
         amplitude.LogHoroscopeSwitch(ZodiacEnum::Leo),
         {{"Current_Zodiac_Change", "Leo"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
}

TEST(AmplitudeManagerTest, BirthdayFormatsPadWithZeros) {
    struct Case {
        engine::DateTime date;
        const char *year, *month, *day;
    };
    // The last row is a default DateTime, 1 January of year 1, which shows the year padded to four
    // digits and not just two.
    const Case cases[] = {
        {Date(1990, 3, 5), "1990", "03", "05"},
        {Date(2001, 12, 31), "2001", "12", "31"},
        {engine::DateTime{}, "0001", "01", "01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BirthdayYear(c.date), c.year);
        EXPECT_EQ(BirthdayMonth(c.date), c.month);
        EXPECT_EQ(BirthdayDay(c.date), c.day);
    }
}

// parse throws on a line that is cut short or blank, and the rotation test uses this to prove that
// lines are whole. A newline at the end of the text adds no extra entry.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(JsonLinesAnalyticsSinkTest, OneLinePerRecordInCallOrder) {
    TempDir dir;
    // The fixed clock makes the time field predictable. The test does not create the "data"
    // folder, so the sink has to.
    JsonLinesAnalyticsSink sink(dir.Path() / "data", [] { return Date(2027, 3, 5); });
    AmplitudeManager amplitude(&sink);
    // Onboarding with "Often": frequency first, then birthday, then sex.
    amplitude.LogRegistraitionNotification(NotificationEnum::Often);
    amplitude.LogRegistraitionBirthday(Date(1990, 3, 5));
    amplitude.LogRegistraitionGender(SexEnum::Male);
    amplitude.LogEvent(AmplitudeEnum::Moon_open);

    // Read while the sink is still alive, so records must reach the disk during each call and not
    // wait for the destructor.
    const auto lines = Lines(ReadFile(dir.Path() / "data" / "analytics.jsonl"));
    // Fatal, because the indexing below needs all four entries.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "LogRegistraitionNotification");
    EXPECT_EQ(lines[0]["properties"]["Registraited_Notification"], "Often");
    EXPECT_EQ(lines[1]["event"], "LogRegistraitionBirthday");
    EXPECT_EQ(lines[2]["properties"]["User_Gender"], "Male");
    EXPECT_EQ(lines[3]["kind"], "event");
    EXPECT_EQ(lines[3]["event"], "Moon_open");
    EXPECT_EQ(lines[3]["time"], "2027-03-05T00:00:00.0000000");
    // Keys keep their order inside the line too.
    const std::string raw = ReadFile(dir.Path() / "data" / "analytics.jsonl");
    EXPECT_LT(raw.find("User_Birthday_Year"), raw.find("User_Birthday_Month"));
    EXPECT_LT(raw.find("User_Birthday_Month"), raw.find("User_Birthday_Day"));
    struct stat info {};
    ASSERT_EQ(::stat((dir.Path() / "data" / "analytics.jsonl").c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(JsonLinesAnalyticsSinkTest, RotatesAtTheBoundAndKeepsLinesWhole) {
    TempDir dir;
    JsonLinesAnalyticsSink sink(
        dir.Path(), [] { return Date(2027, 3, 5); }, true, 1000);
    // A line with its time, kind and event takes at least 80 bytes, so 40 of them come to 3200 or
    // more. Two files of 1000 cannot hold that, so the sink has to rotate repeatedly and let old
    // lines go.
    for (int i = 0; i < 40; ++i) {
        sink.RecordEvent(AmplitudeEnum::Horoscope_today);
    }
    const std::string current = ReadFile(dir / "analytics.jsonl");
    const std::string rotated = ReadFile(dir / "analytics.1.jsonl");
    EXPECT_LE(current.size(), 1000u);
    EXPECT_LE(rotated.size(), 1000u);
    // A nearly full file shows that rotation waits until the next line no longer fits: twelve
    // lines of 80 bytes make 960, and a thirteenth would make 1040.
    EXPECT_GT(rotated.size(), 900u);
    EXPECT_NO_THROW(Lines(current));
    EXPECT_NO_THROW(Lines(rotated));
}

TEST(JsonLinesAnalyticsSinkTest, OffMeansNoFileAndFailuresNeverReachTheCaller) {
    TempDir dir;
    JsonLinesAnalyticsSink off(dir.Path(), nullptr, false);
    AmplitudeManager amplitude(&off);
    amplitude.LogEvent(AmplitudeEnum::Session_start);
    amplitude.LogHoroscopeSwitch(ZodiacEnum::Leo);
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));

    // A regular file stands where the sink expects a folder, so opening a file beneath it fails
    // whatever rights the user has.
    test_support::WriteFile(dir / "not-a-folder", "x");
    std::ostringstream log;
    JsonLinesAnalyticsSink broken(dir / "not-a-folder", nullptr, true,
                                  JsonLinesAnalyticsSink::DefaultMaxBytes, &log);
    AmplitudeManager failing(&broken);
    EXPECT_NO_THROW(failing.LogEvent(AmplitudeEnum::Session_start));
    // The second call fails as well, but must add nothing to the log, whose newlines are counted
    // below.
    EXPECT_NO_THROW(failing.LogEvent(AmplitudeEnum::Session_start));
    const std::string text = log.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1); // reported once
}

TEST(JsonLinesAnalyticsSinkTest, SwitchedOffByFlagOrSetting) {
    {
        ScopedEnv env("SELVANOR_ANALYTICS", nullptr);
        EXPECT_TRUE(AnalyticsWanted({"--headless"}));
        EXPECT_FALSE(AnalyticsWanted({"--headless", "--no-analytics"}));
    }
    for (const char* off : {"0", "off", "false"}) {
        // Lives for one pass of the loop, so the settings of the same variable never overlap; the
        // braces above do the same for the first case.
        ScopedEnv env("SELVANOR_ANALYTICS", off);
        EXPECT_FALSE(AnalyticsWanted({})) << off;
    }
    ScopedEnv env("SELVANOR_ANALYTICS", "1");
    EXPECT_TRUE(AnalyticsWanted({}));
}

} // namespace
} // namespace selvanor
