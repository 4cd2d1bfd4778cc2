// The app end to end: a stored profile, a fixed clock, swipes and taps through the script driver
// of the real executable, and assertions on the scene dumps.

#include "EndToEnd.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using endtoend::ReadDump;
using endtoend::ReadFile;
using endtoend::TextOf;
using endtoend::WriteFile;

// The expected text comes from the resource file in the source tree, so editing a forecast does
// not break the tests. Files are named by the English month and keyed by the day without a leading
// zero, as in "1" for the first. An unknown day or a missing Description throws and fails the
// test.
std::string Forecast(const std::string& sign, const std::string& month, int day) {
    const auto doc = nlohmann::json::parse(ReadFile(fs::path(SELVANOR_SOURCE_RESOURCES) / "texts" /
                                                    "Zodiacs" / sign / (month + ".json")));
    return doc.at(std::to_string(day)).at("Description").get<std::string>();
}

// A test stores a profile with StoreProfile, or leaves it out to get a first launch, then runs a
// script against the same data folder and compares the dumps with the shipped forecasts. The clock
// is given with every scripted run, so the expected dates do not depend on the day the tests are
// run.
class MainPageEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("selvanor-e2e-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of a broken run would hand the test a stored profile or old dumps, which could
        // then pass for fresh ones.
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("SELVANOR_SAVE_PASSWORD", "end-to-end", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& arguments) { return endtoend::RunSelvanor(dir, arguments); }

    void StoreProfile(const std::string& birthday) {
        // The birthday is pasted into the JSON as it is, so it must already have the stored form,
        // such as 1990-03-05T00:00:00.0000000. IsFirstLoad is false so that the app opens on the
        // main page and not on the onboarding.
        WriteFile(
            dir / "profile.json",
            R"({"UserSex":"Female","UserBirthday":")" + birthday +
                R"(","CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[]})");
        // The profile goes in through the app's own import command, so the test needs no knowledge
        // of the format of the stored file. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(Run("profile import '" + (dir / "profile.json").string() + "' --data-dir '" +
                      (dir / "data").string() + "'"),
                  0)
            << ReadFile(dir / "out.txt");
    }

    int RunScript(const std::string& script, const std::string& now) {
        WriteFile(dir / "script.txt", script);
        // The window size is fixed because the swipes are given as coordinates: x from 200 to 900
        // at y 1200 lies inside 1080x2340.
        return Run("--headless --size 1080x2340 --no-analytics --data-dir '" +
                   (dir / "data").string() + "' --now " + now + " --script '" +
                   (dir / "script.txt").string() + "'");
    }

    fs::path dir;
};

TEST_F(MainPageEndToEnd, NewYearsDayOfAPiscesUserAndSwipesAcrossTheTurnOfTheYear) {
    StoreProfile("1990-03-05T00:00:00.0000000");
    const std::string d = dir.string();
    // Moving from x 200 to 900 goes one day back, and from 900 to 200 one day forward. After the
    // first swipe the page is on 31 December, so it takes two swipes the other way, over 1
    // January, to reach the 2nd.
    ASSERT_EQ(RunScript("frames 3\n"
                        "dump " +
                            d +
                            "/today.json\n"
                            "swipe 200 1200 900 1200\n"
                            "frames 2\n"
                            "dump " +
                            d +
                            "/yesterday.json\n"
                            "swipe 900 1200 200 1200\n"
                            "frames 2\n"
                            "swipe 900 1200 200 1200\n"
                            "frames 2\n"
                            "dump " +
                            d +
                            "/tomorrow.json\n"
                            "shot " +
                            d + "/tomorrow.png\n",
                        "2027-01-01T09:00:00"),
              0)
        << ReadFile(dir / "out.txt");

    const auto today = ReadDump(dir / "today.json");
    EXPECT_EQ(TextOf(today, "MainPage/ZodiacName"), "Рыбы");
    EXPECT_EQ(TextOf(today, "MainPage/ForecastDate"), "1 января");
    EXPECT_EQ(TextOf(today, "MainPage/ForecastPanel/ForecastText"),
              Forecast("Pisces", "January", 1));
    // The sprite "daybutt" marks the button of the day on show: here it is on TodayButton, and
    // after the first swipe on YesterdayButton.
    EXPECT_EQ(today.at("MainPage/TodayButton").value("sprite", ""), "daybutt");
    // The default is the value that fails the check, so an element that has lost its "shown" field
    // is not taken for a hidden one. A missing element makes at() throw.
    EXPECT_FALSE(today.at("OnboardingPage").value("shown", true));
    EXPECT_FALSE(today.at("ForecastFailurePanel").value("shown", true));

    const auto yesterday = ReadDump(dir / "yesterday.json");
    EXPECT_EQ(TextOf(yesterday, "MainPage/ForecastDate"), "31 декабря");
    // The day before 1 January 2027 needs the December file, so this also covers the change of
    // file at the turn of the year.
    EXPECT_EQ(TextOf(yesterday, "MainPage/ForecastPanel/ForecastText"),
              Forecast("Pisces", "December", 31));
    EXPECT_EQ(yesterday.at("MainPage/YesterdayButton").value("sprite", ""), "daybutt");

    const auto tomorrow = ReadDump(dir / "tomorrow.json");
    EXPECT_EQ(TextOf(tomorrow, "MainPage/ForecastDate"), "2 января");
    EXPECT_EQ(TextOf(tomorrow, "MainPage/ForecastPanel/ForecastText"),
              Forecast("Pisces", "January", 2));
    // The file_size call throws if the picture was not written, so a missing file fails here as
    // well as an empty one.
    EXPECT_TRUE(fs::file_size(dir / "tomorrow.png") > 0);
}

TEST_F(MainPageEndToEnd, ArrowsStepThroughSignsAndDayButtonsAndLanguageToggleWork) {
    StoreProfile("1990-03-05T00:00:00.0000000");
    const std::string d = dir.string();
    // Pisces is the last sign, so one step forward wraps round to Aries. Two steps back then go
    // over Pisces to Aquarius. There are no frames between those two taps, so both must count even
    // when they come directly after each other.
    ASSERT_EQ(RunScript("frames 2\n"
                        "tap-element MainPage/NextSign\n"
                        "frames 2\n"
                        "dump " +
                            d +
                            "/next.json\n"
                            "tap-element MainPage/PreviousSign\n"
                            "tap-element MainPage/PreviousSign\n"
                            "frames 2\n"
                            "tap-element MainPage/TomorrowButton\n"
                            "frames 2\n"
                            "tap-element MainPage/LanguageButton\n"
                            "frames 2\n"
                            "dump " +
                            d + "/back.json\n",
                        "2027-06-15T12:00:00"),
              0)
        << ReadFile(dir / "out.txt");

    const auto next = ReadDump(dir / "next.json");
    EXPECT_EQ(TextOf(next, "MainPage/ZodiacName"), "Овен");
    EXPECT_EQ(TextOf(next, "MainPage/ForecastPanel/ForecastText"), Forecast("Aries", "June", 15));

    const auto back = ReadDump(dir / "back.json");
    EXPECT_EQ(TextOf(back, "MainPage/ZodiacName"), "Водолей");
    // The day was switched after the sign, so the text must follow both: Aquarius, and 16 June as
    // the day after the fixed 15 June.
    EXPECT_EQ(TextOf(back, "MainPage/ForecastDate"), "16 июня");
    EXPECT_EQ(TextOf(back, "MainPage/ForecastPanel/ForecastText"),
              Forecast("Aquarius", "June", 16));
    // Captions follow the language; the sign names and forecasts stay Russian.
    EXPECT_EQ(TextOf(back, "MainPage/TomorrowButton/Caption"), "Tomorrow");
    // After the switch to English the button offers the other language, hence "RU".
    EXPECT_EQ(TextOf(back, "MainPage/LanguageButton/Caption"), "RU");
}

TEST_F(MainPageEndToEnd, FirstLaunchShowsTheOnboardingPageAndWritesNoProfile) {
    const std::string d = dir.string();
    ASSERT_EQ(RunScript("frames 2\ndump " + d + "/first.json\n", "2027-01-01T09:00:00"), 0)
        << ReadFile(dir / "out.txt");
    const auto first = ReadDump(dir / "first.json");
    EXPECT_TRUE(first.at("OnboardingPage").value("shown", false));
    EXPECT_FALSE(first.at("MainPage").value("shown", true));
    // Just showing the onboarding must not store anything, or the next start would no longer count
    // as a first launch.
    EXPECT_FALSE(fs::exists(dir / "data" / "playerData"));
}

TEST_F(MainPageEndToEnd, AMissingForecastMonthShowsTheFailurePanelWhichCanBeDismissed) {
    StoreProfile("1990-03-05T00:00:00.0000000");
    // An override resource folder whose Pisces January text is broken.
    const fs::path broken = dir / "res" / "texts" / "Zodiacs" / "Pisces";
    // The override folder holds this single file, yet the sign's name is still expected below, so
    // only the January text of Pisces is affected.
    fs::create_directories(broken);
    WriteFile(broken / "January.json", "{ not json");
    WriteFile(dir / "script.txt",
              "frames 2\ndump " + dir.string() +
                  "/failed.json\ntap-element ForecastFailurePanel/Card/CloseButton\n"
                  "frames 2\ndump " +
                  dir.string() + "/closed.json\n");
    // RunScript has no place for --resources, so the command line is put together here. The date
    // lies in January to make the app read the broken file.
    ASSERT_EQ(Run("--headless --size 540x1170 --no-analytics --resources '" +
                  (dir / "res").string() + "' --data-dir '" + (dir / "data").string() +
                  "' --now 2027-01-15T09:00:00 --script '" + (dir / "script.txt").string() + "'"),
              0)
        << ReadFile(dir / "out.txt");
    const auto failed = ReadDump(dir / "failed.json");
    EXPECT_TRUE(failed.at("ForecastFailurePanel").value("shown", false));
    // The panel takes the place of the text: no part of the damaged file and no forecast of
    // another day may appear.
    EXPECT_EQ(TextOf(failed, "MainPage/ForecastPanel/ForecastText"), "");
    EXPECT_EQ(TextOf(failed, "MainPage/ZodiacName"), "Рыбы");
    const auto closed = ReadDump(dir / "closed.json");
    EXPECT_FALSE(closed.at("ForecastFailurePanel").value("shown", true));
}

} // namespace

namespace {

TEST_F(MainPageEndToEnd, AnUnreadableProfileIsKeptAsideThroughStartAndTheNextSave) {
    // The unreadable file has to be in place before the first start, so the data folder is made by
    // hand here.
    fs::create_directories(dir / "data");
    // The last hex escape ends at the "n" because that is not a hex digit. A word starting with a
    // letter from a to f would be drawn into the escape.
    const std::string garbage = "\xEF\xBB\xBFnot a stored profile at all";
    WriteFile(dir / "data" / "playerData", garbage);
    ASSERT_EQ(RunScript("frames 2\ndump " + dir.string() + "/start.json\n", "2027-01-01T09:00:00"),
              0)
        << ReadFile(dir / "out.txt");
    // Treated as a first launch: onboarding again, nothing lost.
    EXPECT_TRUE(ReadDump(dir / "start.json").at("OnboardingPage").value("shown", false));
    // The import is the first save after the unreadable file was found, which is the moment when
    // the old bytes could be lost.
    StoreProfile("1990-03-05T00:00:00.0000000");

    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        const auto name = entry.path().filename().string();
        // A result of 0 from rfind with start position 0 means that the name begins with this
        // prefix. What follows the dash is left open.
        if (name.rfind("playerData.unreadable-", 0) == 0) {
            EXPECT_EQ(ReadFile(entry.path()), garbage);
            ++kept;
        }
    }
    // The start and the import both met the data folder, but together they may leave one copy
    // only, still with the original bytes.
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(fs::exists(dir / "data" / "playerData"));
}

} // namespace

TEST_F(MainPageEndToEnd, PastMidnightTheDateAndTheTextBelongToTheSameDay) {
    StoreProfile("1990-03-05T00:00:00.0000000");
    const std::string d = dir.string();
    // The clock runs on from the given time: 23:59:50 on 31 December plus 20 seconds is 00:00:10
    // on 1 January. The tap on Tomorrow must then count from the new day and give the 2nd, not the
    // 1st.
    ASSERT_EQ(RunScript("frames 2\n"
                        "wait 20\n"
                        "dump " +
                            d +
                            "/after.json\n"
                            "tap-element MainPage/TomorrowButton\n"
                            "frames 2\n"
                            "dump " +
                            d + "/tomorrow.json\n",
                        "2026-12-31T23:59:50"),
              0)
        << ReadFile(dir / "out.txt");
    const auto after = ReadDump(dir / "after.json");
    EXPECT_EQ(TextOf(after, "MainPage/ForecastDate"), "1 января");
    // The date and the text are checked as a pair, since a page that renewed only one of them at
    // midnight would show the forecast of one day under the date of another.
    EXPECT_EQ(TextOf(after, "MainPage/ForecastPanel/ForecastText"),
              Forecast("Pisces", "January", 1));
    const auto tomorrow = ReadDump(dir / "tomorrow.json");
    EXPECT_EQ(TextOf(tomorrow, "MainPage/ForecastDate"), "2 января");
    EXPECT_EQ(TextOf(tomorrow, "MainPage/ForecastPanel/ForecastText"),
              Forecast("Pisces", "January", 2));
}

namespace {

// A forecast resource with one day's text replaced by `length` bytes of words.
void WriteLongDay(const fs::path& res, std::size_t length) {
    // The path below the override folder has to mirror the layout of the real resources, or the
    // app would not pick the file up.
    const fs::path folder = res / "texts" / "Zodiacs" / "Pisces";
    fs::create_directories(folder);
    auto doc = nlohmann::json::parse(
        ReadFile(fs::path(SELVANOR_SOURCE_RESOURCES) / "texts/Zodiacs/Pisces/January.json"));
    std::string text;
    // The phrase is added whole, so no UTF-8 character is cut, which dump() would reject with an
    // exception. It takes 50 bytes, 23 Cyrillic letters of two bytes and 4 spaces, so 4000 rounds
    // give exactly 200000 bytes.
    while (text.size() < length) {
        text += "звезды советуют не спешить ";
    }
    // Only the 15th is replaced, the day that the test's --now falls on.
    doc["15"]["Description"] = text;
    WriteFile(folder / "January.json", doc.dump());
}

TEST_F(MainPageEndToEnd, ALongForecastIsShownAndOneFarLongerThanAnyIsADamagedResource) {
    StoreProfile("1990-03-05T00:00:00.0000000");
    struct Case {
        std::size_t length;
        bool damaged;
    };
    // 8 MB once overflowed the stack inside the wrapping; 200 kB took seconds to wrap.
    for (const Case c : {Case{200 * 1000, false}, Case{8 * 1000 * 1000, true}}) {
        SCOPED_TRACE(c.length);
        // The folder of the case before is removed, so that each length is tested on its own file.
        fs::remove_all(dir / "res");
        WriteLongDay(dir / "res", c.length);
        WriteFile(dir / "script.txt", "frames 3\ndump " + dir.string() + "/long.json\n");
        // A damaged resource is no reason to fail: the app must end with 0 in both cases.
        ASSERT_EQ(Run("--headless --size 540x1170 --no-analytics --resources '" +
                      (dir / "res").string() + "' --data-dir '" + (dir / "data").string() +
                      "' --now 2027-01-15T09:00:00 --script '" + (dir / "script.txt").string() +
                      "'"),
                  0)
            << ReadFile(dir / "out.txt");
        const auto dump = ReadDump(dir / "long.json");
        // The default is the opposite of what is expected, so a missing field fails in both cases.
        EXPECT_EQ(dump.at("ForecastFailurePanel").value("shown", !c.damaged), c.damaged);
        // An accepted text must arrive in full, trailing space included, as 200000 bytes is its
        // exact length. For the damaged case the comparison turns round, and the 8 MB text must
        // not be in the dump.
        EXPECT_EQ(TextOf(dump, "MainPage/ForecastPanel/ForecastText").size() >= c.length,
                  !c.damaged);
    }
}

} // namespace
