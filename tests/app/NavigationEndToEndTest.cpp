// Walking through the app's pages end to end: the real executable, a stored profile, a fixed
// clock, taps by handler name and keys through the script driver, assertions on the dumps.

#include "EndToEnd.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace fs = std::filesystem;

namespace {

using endtoend::ReadFile;
using endtoend::WriteFile;

using Dump = std::map<std::string, nlohmann::json>;

// Expected values are taken from the shipped resources, given by a path relative to the resource
// folder.
nlohmann::json Resource(const fs::path& relative) {
    return nlohmann::json::parse(ReadFile(fs::path(SELVANOR_SOURCE_RESOURCES) / relative));
}

// A Russian word with its first letter as a capital ("красный" -> "Красный").
std::string Capitalised(const std::string& word) {
    // The standard toupper works on single bytes and cannot handle the two-byte Cyrillic letters,
    // so ICU does the conversion. Russian letters take one UTF-16 unit each, so replacing one unit
    // replaces exactly the first letter.
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(word);
    u.replace(0, 1, icu::UnicodeString(u, 0, 1).toUpper(icu::Locale("ru", "RU")));
    std::string out;
    return u.toUTF8String(out);
}

// The profile of a Pisces user is imported in SetUp, so every test starts on the main page. A test
// then runs one script that changes pages and dumps the scene between the steps, and Read turns
// each dump into a map from element path to element for the checks.
class NavigationEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs of the test program apart, and the test name keeps its
        // tests apart.
        dir = fs::temp_directory_path() /
              ("selvanor-nav-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("SELVANOR_SAVE_PASSWORD", "end-to-end", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        // The birthday of 5 March makes the sign Pisces, the starting point for the sign names in
        // the tests below.
        WriteFile(dir / "profile.json",
                  R"({"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000",)"
                  R"("CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,)"
                  R"("Themes":[]})");
        EXPECT_EQ(Run("profile import '" + (dir / "profile.json").string() + "' --data-dir '" +
                      (dir / "data").string() + "'"),
                  0)
            << ReadFile(dir / "out.txt");
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& arguments) { return endtoend::RunSelvanor(dir, arguments); }
    int RunScript(const std::string& script, const std::string& now) {
        WriteFile(dir / "script.txt", script);
        return Run("--headless --size 1080x2340 --no-analytics --data-dir '" +
                   (dir / "data").string() + "' --now " + now + " --script '" +
                   (dir / "script.txt").string() + "'");
    }
    // Turns the list under "elements" into a map so that the checks can look up by path. If a path
    // came twice, the later element would replace the earlier one.
    Dump Read(const std::string& name) {
        Dump out;
        const auto doc = nlohmann::json::parse(ReadFile(dir / name));
        for (const auto& e : doc.at("elements")) {
            out[e.at("path").get<std::string>()] = e;
        }
        return out;
    }
    static std::string Text(const Dump& d, const std::string& path) {
        const auto it = d.find(path);
        // A missing element gives a marker with its path instead of an empty string, so a failed
        // comparison tells at once that the element was not there.
        return it == d.end() ? "<no " + path + ">" : it->second.value("text", "");
    }
    static bool Shown(const Dump& d, const std::string& path) {
        const auto it = d.find(path);
        return it != d.end() && it->second.value("shown", false);
    }
    std::string Dumped(const std::string& name) const {
        return "dump " + (dir / name).string() + "\n";
    }

    fs::path dir;
};

TEST_F(NavigationEndToEnd, MainToMoonBackToJapanNextSignAndHomeByHandlerNames) {
    // The walk goes main, moon, main, Japan, next sign on Japan, main, with a dump at each stop.
    // The buttons are found by the handler bound to them and not by their place, so the walk does
    // not depend on the layout.
    ASSERT_EQ(RunScript("frames 2\n" + Dumped("main.json") +
                            "tap-button MoonTransactionButton\nwait 0.5\n" + Dumped("moon.json") +
                            "tap-button CrossClosedButton\nframes 2\n" + Dumped("back.json") +
                            "tap-button JapanTransactionOnClick\nwait 0.5\n" +
                            Dumped("japan.json") + "tap-button IncreaseZodiacOnClick\nwait 0.5\n" +
                            Dumped("next.json") + "tap-button MainTransactionButton\nframes 2\n" +
                            Dumped("home.json"),
                        "2027-03-22T10:00:00"),
              0)
        << ReadFile(dir / "out.txt");

    const Dump main = Read("main.json");
    EXPECT_TRUE(Shown(main, "MainPage"));
    EXPECT_FALSE(Shown(main, "MoonPage"));
    // The bar's entry of the page on show leads nowhere, so it has no button.
    EXPECT_FALSE(main.at("MainPage/NavigationBar/Entries/Main").contains("handlers"));
    // The page change first, then the taps counted for the ad pacing and the review prompt.
    EXPECT_EQ(main.at("MainPage/NavigationBar/Entries/Moon").at("handlers"),
              nlohmann::json(
                  {"MoonTransactionButton", "AddNumOfClicksOnClick", "AddCountOfTouchesOnClick"}));

    const Dump moon = Read("moon.json");
    // The moon texts are stored by year, month and day, so the record must match the --now of 22
    // March 2027.
    const auto record = Resource("texts/MoonPhases/2027/March.json").at("22");
    EXPECT_TRUE(Shown(moon, "MoonPage"));
    EXPECT_FALSE(Shown(moon, "MainPage"));
    EXPECT_EQ(Text(moon, "MoonPage/CurrentDate"), "22 марта");
    EXPECT_EQ(moon.at("MoonPage/MoonPicture").value("sprite", ""), record.at("MoonPhase"));
    EXPECT_EQ(moon.at("MoonPage/MoonPicture").value("atlas", ""), "moon");
    EXPECT_FALSE(Text(moon, "MoonPage/PhaseName").empty());
    // Each card has four lines, and their order on the page must be that of the resource.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(Text(moon, "MoonPage/AllowCard/Allow" + n), record.at("AllowText").at(i));
        EXPECT_EQ(Text(moon, "MoonPage/BanCard/Ban" + n), record.at("BanText").at(i));
    }
    // The back button carries the key itself, which is what lets Escape leave the page in the test
    // of the desktop keys.
    EXPECT_EQ(moon.at("MoonPage/BackButton").at("keys"), nlohmann::json({"Escape"}));

    const Dump back = Read("back.json");
    EXPECT_TRUE(Shown(back, "MainPage"));
    EXPECT_FALSE(Shown(back, "MoonPage"));

    const Dump japan = Read("japan.json");
    EXPECT_TRUE(Shown(japan, "JapanPage"));
    EXPECT_FALSE(Shown(japan, "MainPage"));
    EXPECT_EQ(Text(japan, "JapanPage/ZodiacName"), "Рыбы");
    EXPECT_EQ(Text(japan, "JapanPage/ForecastDate"), "22 марта");
    // "Удача: 84% Цвет: красный Предмет: шкатулка" in the shipped text, say.
    const std::string line = Resource("texts/JapanZodiacs/Pisces/March.json").at("22");
    // The part after the first space up to and including the percent sign: in "Удача: 84% Цвет:
    // ..." the space is at byte 11 and the sign at byte 14, so three bytes from 12 on give "84%".
    const std::string percent = line.substr(line.find(' ') + 1, line.find('%') - line.find(' '));
    EXPECT_EQ(Text(japan, "JapanPage/Card/LuckRow/LuckyPercent"), percent);
    const auto from = line.find("Цвет: ") + std::string("Цвет: ").size();
    // The colour ends at the space before "Предмет:", so a colour of several words is taken whole.
    const std::string colour = line.substr(from, line.find(" Предмет:") - from);
    // The resource has the colour in small letters, while the page shows it with a capital.
    EXPECT_EQ(Text(japan, "JapanPage/Card/ColorRow/ColorName"), Capitalised(colour));
    EXPECT_FALSE(Text(japan, "JapanPage/Card/ThingRow/ThingName").empty());

    EXPECT_EQ(Text(Read("next.json"), "JapanPage/ZodiacName"), "Овен");
    const Dump home = Read("home.json");
    EXPECT_TRUE(Shown(home, "MainPage"));
    EXPECT_FALSE(Shown(home, "JapanPage"));
    // The step to Aries was made on the Japan page only. The main page is back on the sign of the
    // profile.
    EXPECT_EQ(Text(home, "MainPage/ZodiacName"), "Рыбы");
}

TEST_F(NavigationEndToEnd, DesktopKeysSwitchTheDayStepTheSignAndGoBack) {
    // From 23 March three presses of Left give 22, 21 and 21 again: yesterday is the last day on
    // that side, and the extra press must change nothing.
    ASSERT_EQ(RunScript("frames 2\nkey Right\nframes 2\n" + Dumped("tomorrow.json") +
                            "key Left\nkey Left\nkey Left\nframes 2\n" + Dumped("yesterday.json") +
                            "key Page Down\nframes 2\n" + Dumped("aries.json") +
                            "tap-button MoonTransactionButton\nkey Escape\nframes 2\n" +
                            Dumped("escaped.json"),
                        "2027-03-22T10:00:00"),
              0)
        << ReadFile(dir / "out.txt");
    EXPECT_EQ(Text(Read("tomorrow.json"), "MainPage/ForecastDate"), "23 марта");
    EXPECT_EQ(Text(Read("yesterday.json"), "MainPage/ForecastDate"), "21 марта");
    EXPECT_EQ(Text(Read("aries.json"), "MainPage/ZodiacName"), "Овен");
    // Escape comes directly after the tap that opens the moon page, with no frames between, and
    // must still lead back.
    const Dump escaped = Read("escaped.json");
    EXPECT_TRUE(Shown(escaped, "MainPage"));
    EXPECT_FALSE(Shown(escaped, "MoonPage"));
}

TEST_F(NavigationEndToEnd, AnAmbiguousOrMissingButtonStopsTheScriptWithItsLine) {
    // The second line taps a button that exists, so the script must get past it. The handler on
    // the third line is bound to nothing, which has to end the run with an error code.
    EXPECT_NE(RunScript("frames 2\ntap-button SettingsTransactionButton\n"
                        "tap-button JapanTransactionShareOnClickNobodyHas\n",
                        "2027-03-22T10:00:00"),
              0);
    // Lines are counted from 1, and the message names the line that failed so that a long script
    // can be corrected.
    EXPECT_NE(ReadFile(dir / "out.txt").find("line 3: no shown, interactable button is bound to"),
              std::string::npos)
        << ReadFile(dir / "out.txt");
}

TEST_F(NavigationEndToEnd, TheSeasonalModePlaysTheHeartsOnlyInsideItsSpan) {
    std::vector<nlohmann::json> nameColours;
    // One moment inside the span and one before it, both in February 2021. The flag says whether
    // the seasonal look is expected, and every check below is written in terms of it.
    for (const auto& [now, on] :
         {std::pair{"2021-02-14T12:00:00", true}, std::pair{"2021-02-09T00:00:00", false}}) {
        SCOPED_TRACE(now);
        ASSERT_EQ(RunScript("frames 2\nwait 1\n" + Dumped("season.json"), now), 0)
            << ReadFile(dir / "out.txt");
        const Dump d = Read("season.json");
        // The default is the opposite of the expected value, so a dump without the field fails for
        // both dates.
        EXPECT_EQ(d.at("SeasonalEffects/MenuHearts").value("playing", !on), on);
        // Playing alone is not enough: within the second that the script waits, particles must
        // really have appeared.
        EXPECT_EQ(d.at("SeasonalEffects/MenuHearts").value("particles", 0) > 0, on);
        EXPECT_EQ(Shown(d, "MainPage/Coopigone"), on);
        EXPECT_EQ(d.at("MainPage").value("atlas", ""), on ? "Valentine" : "LigthTheme");
        EXPECT_EQ(d.at("MainPage/ForecastPanel").value("atlas", ""),
                  on ? "Valentine" : "LigthTheme");
        // The colours are collected in the order of the dates, so index 0 is the seasonal one and
        // index 1 that of the theme. A failed ASSERT ends the test before the comparison, which
        // therefore always finds both.
        nameColours.push_back(d.at("MainPage/ZodiacName").at("color"));
    }
    EXPECT_NE(nameColours[0], nameColours[1]) << "the seasonal colour differs from the theme's";
}

} // namespace
