// The compatibility check end to end through the real executable: the navigation bar, taps on
// the page's controls, a swipe on the sign wheel, the sex toggle, the rewarded house ad and the
// result page, checked against the shipped table in the scene dump and the analytics file.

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
using endtoend::Shown;
using endtoend::TextOf;
using endtoend::WriteFile;

// The entry of the woman's sign in the man's table, as shipped.
nlohmann::json Entry(const std::string& men, const std::string& women) {
    // Reading the shipped file keeps the expected numbers and texts in step with it. A sign that
    // is not in the table makes at() throw and the test fail.
    return nlohmann::json::parse(ReadFile(fs::path(SELVANOR_SOURCE_RESOURCES) / "texts" /
                                          "ZoidacsCompatibility" / men / "compfile.json"))
        .at(women);
}

// The first 40 characters of a UTF-8 text and an ellipsis.
std::string Teaser(const std::string& text) {
    // Counts characters but cuts at a byte position, so that no character is split.
    std::size_t characters = 0, i = 0;
    for (; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so just the others are counted. The
        // loop stops on the first byte of the 41st character: for a text of two-byte Cyrillic
        // letters that is byte 80, and the 40 letters before it are kept.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == 40) {
            break;
        }
    }
    // A text of 40 characters or fewer is kept whole and still gets the ellipsis.
    return text.substr(0, i) + "\u2026";
}

// Leo onto the first slot: the finger drags the wheel up by four panels (400 units, 1200 pixels
// at this size) slowly enough to let go below the coasting speed, so it snaps on the nearest.
const char* ChooseLeoFirst = "frames 5\n"
                             "tap-button CompatibleChooseTransactionButton\n"
                             "frames 20\n"
                             "tap-button FirstZodiacChoose\n"
                             "wait 0.6\n"
                             "swipe 540 1900 540 700 6\n"
                             "wait 1.5\n"
                             "tap-button AcceptZodiacChanges\n"
                             "frames 5\n"
                             "tap-button ChangeSex\n"
                             "wait 0.6\n";

// Gives each test a fresh folder with an imported profile of a woman, and runs scripts on that
// data. The tests then compare dumps and analytics with what the scripts did.
class CompatibilityEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test name make the folder's name; what an earlier run left under the
        // same name is removed first.
        dir = fs::temp_directory_path() /
              ("selvanor-e2e-compat-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Set before the import, because the import and the later script runs have to work with
        // the same password and config folder.
        setenv("SELVANOR_SAVE_PASSWORD", "end-to-end", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        WriteFile(dir / "profile.json",
                  R"({"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000",)"
                  R"("CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,)"
                  R"("Themes":[]})");
        // A fatal failure here keeps the test body from running, so a failed import is not
        // mistaken for a fault of the page.
        ASSERT_EQ(Run("profile import '" + (dir / "profile.json").string() + "' --data-dir '" +
                      (dir / "data").string() + "'"),
                  0)
            << ReadFile(dir / "out.txt");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Passes on the raw status of std::system, not a decoded exit code. Comparing it with 0 is
    // sound; other codes would need WEXITSTATUS first.
    int Run(const std::string& arguments) { return endtoend::RunSelvanor(dir, arguments); }
    // Analytics stay on here, because the tests read analytics.jsonl afterwards. The ad mode is
    // the caller's choice, since opening a result depends on it.
    int RunScript(const std::string& script, const std::string& ads) {
        WriteFile(dir / "script.txt", script);
        return Run("--headless --size 1080x2340 --ads " + ads + " --data-dir '" +
                   (dir / "data").string() + "' --now 2027-01-01T09:00:00 --script '" +
                   (dir / "script.txt").string() + "'");
    }

    fs::path dir;
};

TEST_F(CompatibilityEndToEnd, LeoAsTheWomanWithAriesOpensAriesTableEntryLeoAfterAWatchedAd) {
    const std::string d = dir.string();
    // One run covers the whole path: the choice of signs, the first ad, the result, and a second
    // ad for another kind. The waits are part of the check, since an ad's close control is tapped
    // after its video has had time to end.
    ASSERT_EQ(RunScript(std::string(ChooseLeoFirst) + "dump " + d +
                            "/choice.json\n"
                            "tap-button CompatibleResultTransactionButton\n"
                            "wait 7\n" // ready after a second, then the 5 s video
                            "tap-button CloseAdOnClick\n"
                            "wait 2\n" // the bars and the ring have filled
                            "dump " +
                            d +
                            "/result.json\n"
                            // Marriage, further down the list, opens behind its own video.
                            "swipe 540 2000 540 700 0.4\n"
                            "wait 2\n"
                            "tap-button OpenCompatibilityOnClick 2\n"
                            "wait 7\n"
                            "tap-button CloseAdOnClick\n"
                            "wait 1\n"
                            "dump " +
                            d + "/unlocked.json\n",
                        "ready"),
              0)
        << ReadFile(dir / "out.txt");

    const auto choice = ReadDump(dir / "choice.json");
    // Four panels on from Aries come Taurus, Gemini, Cancer and Leo. The second slot was not
    // touched and still holds Aries.
    EXPECT_EQ(TextOf(choice, "CompatibilityChoosePage/FirstSlot/Name"), "Лев");
    EXPECT_EQ(TextOf(choice, "CompatibilityChoosePage/SecondSlot/Name"), "Овен");
    // The script's sex toggle made the first sign the woman's, which decides below whose table is
    // read.
    EXPECT_EQ(choice.at("CompatibilityChoosePage/SexSwitch/FirstSexButton").value("sprite", ""),
              "Female");

    // The man is the second sign: the table of Aries, its entry Leo.
    const auto entry = Entry("Aries", "Leo");
    // The three results are whole percents, read by the key names of the shipped table.
    const int love = entry.at("LoveResult"), friendship = entry.at("FriendShipResult"),
              wedding = entry.at("WedResult");
    const auto result = ReadDump(dir / "result.json");
    const std::string page = "CompatibilityResultPage";
    const std::string panels = page + "/Results/Panels/";
    ASSERT_TRUE(Shown(result, page));
    EXPECT_FALSE(Shown(result, "CompatibilityChoosePage"));
    EXPECT_EQ(TextOf(result, page + "/FirstName"), "Лев");
    EXPECT_EQ(TextOf(result, page + "/SecondName"), "Овен");
    // The overall figure is the mean in whole numbers, with the rest dropped: 80, 75 and 72 add up
    // to 227 and give 75%.
    EXPECT_EQ(TextOf(result, page + "/Overall"),
              std::to_string((love + friendship + wedding) / 3) + "%");
    EXPECT_EQ(TextOf(result, panels + "Love/Percent"), std::to_string(love) + "%");
    EXPECT_EQ(TextOf(result, panels + "Friendship/Percent"), std::to_string(friendship) + "%");
    EXPECT_EQ(TextOf(result, panels + "Wedding/Percent"), std::to_string(wedding) + "%");
    // The bar runs on the same 0 to 100 scale as the text. The default of -1 makes a dump without
    // the value fail.
    EXPECT_FLOAT_EQ(result.at(panels + "Love/Bar").value("value", -1.0f), love);
    // Love was the kind chosen: it shows whole; the other two wait behind their ad buttons.
    EXPECT_EQ(TextOf(result, panels + "Love/Text"), entry.at("LoveText").get<std::string>());
    EXPECT_TRUE(Shown(result, panels + "Love/Share"));
    EXPECT_FALSE(Shown(result, panels + "Love/Ads"));
    // A kind that is still closed shows the start of its text alone, so the teaser is compared and
    // not the whole entry.
    EXPECT_EQ(TextOf(result, panels + "Friendship/Text"),
              Teaser(entry.at("FriendShipText").get<std::string>()));
    EXPECT_TRUE(Shown(result, panels + "Friendship/Ads"));
    // The percent's text was read from the dump above although the element is not shown; it
    // appears after the list has been swiped and the kind opened.
    EXPECT_FALSE(Shown(result, panels + "Wedding/Percent"));

    const auto unlocked = ReadDump(dir / "unlocked.json");
    // The second ad replaced the teaser with the full text.
    EXPECT_EQ(TextOf(unlocked, panels + "Wedding/Text"),
              entry.at("WeddingText").get<std::string>());
    EXPECT_TRUE(Shown(unlocked, panels + "Wedding/Percent"));
    EXPECT_TRUE(Shown(unlocked, panels + "Wedding/Share"));
    EXPECT_FALSE(Shown(unlocked, panels + "Wedding/Ads"));
    // One watched ad opens one kind and leaves the other closed.
    EXPECT_TRUE(Shown(unlocked, panels + "Friendship/Ads")) << "the third kind still waits";

    const std::string analytics = ReadFile(dir / "data" / "analytics.jsonl");
    // Stays null until a matching record is found, which lets the check after the loop tell a
    // missing event from a wrong one.
    nlohmann::json signs;
    std::istringstream lines(analytics);
    // The file holds one JSON object per line, so each line is parsed by itself. Should the event
    // occur more than once, the last record counts.
    for (std::string line; std::getline(lines, line);) {
        const auto record = nlohmann::json::parse(line);
        if (record.value("event", "") == "LogCompatibilitySigns") {
            signs = record.at("properties");
        }
    }
    ASSERT_FALSE(signs.is_null()) << analytics;
    // The event must name the man's sign from the second slot and the woman's from the first, the
    // same assignment that chose the Aries table.
    EXPECT_EQ(signs.value("Men_Sign", ""), "Aries");
    EXPECT_EQ(signs.value("Women_Sign", ""), "Leo");
}

// Checks the desktop input on the second slot's wheel, with a pause after each step so that the
// wheel comes to rest before the next one.
TEST_F(CompatibilityEndToEnd, TheDesktopsKeysAndMouseWheelStepTheWheelOneSignEach) {
    const std::string d = dir.string();
    // Down twice and a notch towards the user: three signs on from Aries; Return confirms.
    ASSERT_EQ(RunScript("frames 5\n"
                        "tap-button CompatibleChooseTransactionButton\n"
                        "frames 20\n"
                        "tap-button SecondZodiacChoose\n"
                        "wait 0.6\n"
                        "key Down\n"
                        "wait 0.5\n"
                        "key Down\n"
                        "wait 0.5\n"
                        "wheel 540 1566 -1\n"
                        "wait 1\n"
                        "dump " +
                            d +
                            "/wheel.json\n"
                            "key Return\n"
                            "frames 5\n"
                            "dump " +
                            d + "/choice.json\n",
                        "ready"),
              0)
        << ReadFile(dir / "out.txt");
    const std::string sheet = "CompatibilityChoosePage/ChoosingPanel/Sheet/";
    // Two keys and one notch go from Aries over Taurus and Gemini to Cancer. This dump is taken
    // before Return, so the sheet follows the wheel ahead of the confirmation.
    EXPECT_EQ(TextOf(ReadDump(dir / "wheel.json"), sheet + "Name"), "Рак");
    const auto choice = ReadDump(dir / "choice.json");
    // Return closed the panel, as the accept button does in the other script.
    EXPECT_FALSE(Shown(choice, "CompatibilityChoosePage/ChoosingPanel"));
    EXPECT_EQ(TextOf(choice, "CompatibilityChoosePage/SecondSlot/Name"), "Рак");
    // The first slot keeps Aries: the wheel changes the slot it was opened for and no other.
    EXPECT_EQ(TextOf(choice, "CompatibilityChoosePage/FirstSlot/Name"), "Овен");
}

TEST_F(CompatibilityEndToEnd, WithoutAdsTheResultStaysClosedAndTheFailurePanelShows) {
    const std::string d = dir.string();
    // Two dumps, one second and seven seconds after the request, catch the panel while it waits
    // and after it has given up.
    ASSERT_EQ(RunScript(std::string(ChooseLeoFirst) +
                            "tap-button CompatibleResultTransactionButton\n"
                            "wait 1\n"
                            "dump " +
                            d +
                            "/pending.json\n"
                            "wait 6\n"
                            "dump " +
                            d + "/failed.json\n",
                        "none"),
              0)
        << ReadFile(dir / "out.txt");
    // In both states the choice page stays beneath the panel and the result stays closed.
    for (const char* file : {"pending.json", "failed.json"}) {
        const auto dump = ReadDump(dir / file);
        EXPECT_TRUE(Shown(dump, "CompatibilityChoosePage")) << file;
        EXPECT_FALSE(Shown(dump, "CompatibilityResultPage")) << file;
        EXPECT_TRUE(Shown(dump, "AdsFailedPanel")) << file;
    }
    // The panel is the same but its message changes between the dumps. If the message were missing
    // from both, TextOf would give the same placeholder twice and this check would fail.
    EXPECT_NE(TextOf(ReadDump(dir / "pending.json"), "AdsFailedPanel/Card/Message"),
              TextOf(ReadDump(dir / "failed.json"), "AdsFailedPanel/Card/Message"));
    // The signs are logged when a result opens, so a request that ended without an ad must leave
    // no such event.
    EXPECT_EQ(ReadFile(dir / "data" / "analytics.jsonl").find("LogCompatibilitySigns"),
              std::string::npos);
}

} // namespace
