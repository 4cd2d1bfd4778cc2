// The theme chooser end to end: the real executable with a stored profile, the house ads' rewarded
// video watched to its end, a second start, and assertions on the dumps and the stored profile.

#include "EndToEnd.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using endtoend::ReadDump;
using endtoend::ReadFile;
using endtoend::WriteFile;

// The shipped colour of a text role in a theme.
std::vector<double> RoleColour(const std::string& theme, int role) {
    // The expected colour is read from the resource file itself, so a changed theme colour needs
    // no change in the tests.
    const auto table = nlohmann::json::parse(
        ReadFile(fs::path(SELVANOR_SOURCE_RESOURCES) / "themes" / "colors" / (theme + ".json")));
    for (const auto& e : table.at("TextColors")) {
        if (e.at("TextTypeEnum").get<int>() == role) {
            return e.at("TextColor").get<std::vector<double>>();
        }
    }
    // An unknown role gives an empty list, which ExpectColour reports as a wrong size under the
    // name of the check.
    return {};
}

// A missing element or one without a colour gives an empty list instead of an exception, so that
// ExpectColour can say which check failed.
std::vector<double> ColourOf(const std::map<std::string, nlohmann::json>& dump,
                             const std::string& path) {
    const auto it = dump.find(path);
    if (it == dump.end() || !it->second.contains("color")) {
        return {};
    }
    return it->second.at("color").get<std::vector<double>>();
}

void ExpectColour(const std::vector<double>& got, const std::vector<double>& want,
                  const std::string& what) {
    // The sizes are checked before the loop indexes both lists. A fatal failure leaves this helper
    // alone; the calling test goes on with its next check.
    ASSERT_EQ(got.size(), 4u) << what;
    ASSERT_EQ(want.size(), 4u) << what;
    for (std::size_t i = 0; i < 4; ++i) {
        // One step of an 8-bit channel is 1/255, about 0.0039, so a colour that is a full step off
        // fails, while one rounded to the nearest step is off by at most about 0.00196 and passes.
        EXPECT_NEAR(got[i], want[i], 0.002) << what << " channel " << i;
    }
}

// Gives a test an empty folder of its own. Unlike a start on an empty folder, a test here first
// calls StoreProfile, then RunScript; a second RunScript in the same test works as a restart,
// since it gets the same data folder.
class ThemeChooserEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("selvanor-themes-e2e-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder's name can be the same in a later run of the tests, so leftovers have to go:
        // an old profile or event log would change the results.
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("SELVANOR_SAVE_PASSWORD", "end-to-end", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& arguments) { return endtoend::RunSelvanor(dir, arguments); }
    // Analytics are off unless a test asks for them, as the one that counts events does. The ads
    // are set to ready because a locked theme opens through a rewarded video. The clock is fixed,
    // so runs do not depend on the day.
    int RunScript(const std::string& script, bool analytics = false) {
        WriteFile(dir / "script.txt", script);
        return Run(std::string("--headless --size 540x1170 ") +
                   (analytics ? "" : "--no-analytics ") + "--ads ready --data-dir '" +
                   (dir / "data").string() + "' --now 2027-01-01T09:00:00 --script '" +
                   (dir / "script.txt").string() + "'");
    }
    // Imports a profile with the light theme in use and an empty theme list, so that whatever the
    // later checks find open comes from the run. The spelling LigthTheme is the one the dumps use
    // as well.
    void StoreProfile() {
        WriteFile(
            dir / "profile.json",
            R"({"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000","CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[]})");
        ASSERT_EQ(Run("profile import '" + (dir / "profile.json").string() + "' --data-dir '" +
                      (dir / "data").string() + "'"),
                  0)
            << ReadFile(dir / "out.txt");
    }
    // The plain events recorded, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::istringstream lines(ReadFile(dir / "data" / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            // Called without a callback and with exceptions off: a line that is not valid JSON
            // gives a discarded value, which is no object and is skipped instead of ending the
            // test.
            const auto record = nlohmann::json::parse(line, nullptr, false);
            // Records of another kind are passed over, and so are objects without a kind, which
            // the default turns into an empty text.
            if (record.is_object() && record.value("kind", "") == "event") {
                events.push_back(record.value("event", ""));
            }
        }
        return events;
    }
    std::string D() const { return dir.string(); }

    fs::path dir;
};

// One run goes through the whole path and writes five dumps, which are checked after it has ended.
// Index 1 picks the dark theme and 5 the gold one. The wait of 8 seconds outlasts the five-second
// video, so its close button can be tapped.
TEST_F(ThemeChooserEndToEnd, AnOpenThemeThenALockedOneWatchedToTheEndBothStayAfterARestart) {
    StoreProfile();

    // Dark is open for every user; Gold opens after the five-second rewarded video.
    ASSERT_EQ(RunScript("frames 40\n"
                        "tap-button ThemeChangerTransactionButton\n"
                        "frames 2\n"
                        "dump " +
                        D() +
                        "/sheet.json\n"
                        "tap-button SetThemeOnClick 1\n"
                        "frames 2\n"
                        "dump " +
                        D() +
                        "/dark.json\n"
                        "tap-button SetThemeOnClick 5\n"
                        "wait 8\n"
                        "dump " +
                        D() +
                        "/video.json\n"
                        "tap-button CloseAdOnClick\n"
                        "frames 3\n"
                        "dump " +
                        D() +
                        "/gold.json\n"
                        "key Escape\n"
                        "frames 30\n"
                        "dump " +
                        D() + "/main.json\n"),
              0)
        << ReadFile(dir / "out.txt");

    const auto sheet = ReadDump(dir / "sheet.json");
    EXPECT_TRUE(sheet.at("ThemeChangerMain").value("shown", false));
    // The sprite ellipse_on marks the theme in use; at the start that is the light one from the
    // stored profile.
    EXPECT_EQ(sheet.at("ThemeChangerMain/Sheet/Row1/LigthTheme/Mark").value("sprite", ""),
              "ellipse_on");
    // The default is the opposite of what is expected, here and in the checks like it: an element
    // without a "shown" member fails instead of passing unnoticed. A shown badge stands for a
    // theme that is still locked.
    EXPECT_FALSE(sheet.at("ThemeChangerMain/Sheet/Row1/DarkTheme/Badge").value("shown", true));
    EXPECT_TRUE(sheet.at("ThemeChangerMain/Sheet/Row2/GoldTheme/Badge").value("shown", false));

    const auto dark = ReadDump(dir / "dark.json");
    EXPECT_EQ(dark.at("ThemeChangerMain/Sheet/Row1/DarkTheme/Mark").value("sprite", ""),
              "ellipse_on");
    // The page behind the chooser has changed too, while the chooser is still open.
    EXPECT_EQ(dark.at("MainPage/ForecastPanel").value("atlas", ""), "DarkTheme");
    // Role 0 is the text role of the sign's name; the forecast text further down is checked with
    // role 6.
    ExpectColour(ColourOf(dark, "MainPage/ZodiacName"), RoleColour("DarkTheme", 0),
                 "the sign's name under the dark theme");

    const auto video = ReadDump(dir / "video.json");
    // Stops with a clear message when no video came up; the at() below would throw without one.
    ASSERT_TRUE(video.count("Ads/Rewarded")) << "no rewarded video was shown";
    EXPECT_TRUE(video.at("Ads/Rewarded").value("shown", false));

    const auto gold = ReadDump(dir / "gold.json");
    // Closing the watched video both unlocks the theme and puts it in use, with no second tap on
    // it.
    EXPECT_FALSE(gold.at("ThemeChangerMain/Sheet/Row2/GoldTheme/Badge").value("shown", true));
    EXPECT_EQ(gold.at("ThemeChangerMain/Sheet/Row2/GoldTheme/Mark").value("sprite", ""),
              "ellipse_on");
    EXPECT_EQ(gold.at("ThemeChangerMain/Sheet").value("atlas", ""), "GoldTheme");

    // Back on the main page everything is in the new theme, the page's background included.
    const auto main = ReadDump(dir / "main.json");
    // The Escape key closed the chooser, and the 30 frames after it gave the page time to settle.
    EXPECT_FALSE(main.at("ThemeChangerMain").value("shown", true));
    EXPECT_EQ(main.at("MainPage").value("atlas", ""), "GoldTheme");
    EXPECT_EQ(main.at("MainPage/TodayButton").value("atlas", ""), "GoldTheme");
    ExpectColour(ColourOf(main, "MainPage/ZodiacName"), RoleColour("GoldTheme", 0),
                 "the sign's name under the gold theme");
    ExpectColour(ColourOf(main, "MainPage/ForecastPanel/ForecastText"), RoleColour("GoldTheme", 6),
                 "the forecast under the gold theme");

    // The profile holds both open and the second in use; a new start shows it.
    ASSERT_EQ(Run("profile show --data-dir '" + (dir / "data").string() + "'"), 0);
    // The whole output is parsed, so the show command has to print the JSON and nothing besides
    // it.
    const auto profile = nlohmann::json::parse(ReadFile(dir / "out.txt"));
    EXPECT_EQ(profile.at("CurrentTheme"), "GoldTheme");
    // Reading a missing key gives false: a theme absent from the list counts as closed, which is
    // enough for PinkTheme but fails the two that have to be open.
    std::map<std::string, bool> open;
    for (const auto& t : profile.at("Themes")) {
        open[t.at("ThemeState").get<std::string>()] = t.at("IsThemeOpen").get<bool>();
    }
    EXPECT_TRUE(open["DarkTheme"]);
    EXPECT_TRUE(open["GoldTheme"]);
    EXPECT_FALSE(open["PinkTheme"]);

    // This script picks no theme, so the gold one seen in its dump can come from the stored
    // profile alone.
    ASSERT_EQ(RunScript("frames 40\n"
                        "tap-button ThemeChangerTransactionButton\n"
                        "frames 3\n"
                        "dump " +
                        D() + "/restart.json\n"),
              0)
        << ReadFile(dir / "out.txt");
    const auto restart = ReadDump(dir / "restart.json");
    EXPECT_EQ(restart.at("MainPage").value("atlas", ""), "GoldTheme");
    ExpectColour(ColourOf(restart, "MainPage/ZodiacName"), RoleColour("GoldTheme", 0),
                 "the sign's name after a restart");
    EXPECT_EQ(restart.at("ThemeChangerMain/Sheet/Row2/GoldTheme/Mark").value("sprite", ""),
              "ellipse_on");
    EXPECT_FALSE(restart.at("ThemeChangerMain/Sheet/Row2/GoldTheme/Badge").value("shown", true));
    // Opening one theme must not unlock its neighbour, not even after a restart.
    EXPECT_TRUE(restart.at("ThemeChangerMain/Sheet/Row2/PinkTheme/Badge").value("shown", false));
}

TEST_F(ThemeChooserEndToEnd, FromTheSettingsTheChooserClosesBackToThemWhichOpenOnceMore) {
    StoreProfile();
    // Runs with analytics on, since the events are counted at the end. Index 3 picks the blue
    // theme, which the dump of the settings page then has to show.
    ASSERT_EQ(RunScript("frames 40\n"
                        "tap-button SettingsTransactionButton\n"
                        "frames 10\n"
                        "tap-button ThemeChangerTransactionOnClick\n"
                        "frames 5\n"
                        "dump " +
                            D() +
                            "/over-settings.json\n"
                            "tap-button SetThemeOnClick 3\n"
                            "frames 2\n"
                            "key Escape\n"
                            "frames 10\n"
                            "dump " +
                            D() + "/settings.json\n",
                        true),
              0)
        << ReadFile(dir / "out.txt");
    const auto over = ReadDump(dir / "over-settings.json");
    // The settings stay shown under the chooser, and of its two close buttons the one that leads
    // back to the page takes the place of the other.
    EXPECT_TRUE(over.at("SettingsPage").value("shown", false));
    EXPECT_TRUE(over.at("ThemeChangerMain/Sheet/CloseToPageButton").value("shown", false));
    EXPECT_FALSE(over.at("ThemeChangerMain/Sheet/CloseButton").value("shown", true));

    const auto back = ReadDump(dir / "settings.json");
    EXPECT_FALSE(back.at("ThemeChangerMain").value("shown", true));
    EXPECT_TRUE(back.at("SettingsPage").value("shown", false));
    // The settings took on the theme that was picked over them.
    EXPECT_EQ(back.at("SettingsPage").value("atlas", ""), "BlueTheme");
    const auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Theme_Popup"), 1);
    // The first event comes from the tap on the settings button, the second from their coming back
    // when the chooser closes.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Settings_open"), 2);
}

} // namespace
