// The house ads end to end: a stored profile, swipes through the script driver of the real
// executable, and the scene dumps and the stored preferences afterwards.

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

// Gives each test a folder of its own with an imported profile in it, so that the app starts past
// its first-load state. The runs of one test share the data folder, and therefore the counters in
// preferences.json.
class AdsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The name repeats when the same test runs again with the same seed, so leftovers of an
        // earlier run are removed before the folder is made.
        dir = fs::temp_directory_path() /
              ("selvanor-ads-e2e-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The environment is inherited by the processes that Run starts, so the import and the
        // later runs work with the same password.
        setenv("SELVANOR_SAVE_PASSWORD", "end-to-end", 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        // The variable chooses an ad mode as well, as the last part of the unknown-mode test
        // shows; a value from the caller's shell must not leak in.
        unsetenv("SELVANOR_ADS");
        WriteFile(
            dir / "profile.json",
            R"({"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000","CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[]})");
        EXPECT_EQ(Run("profile import '" + (dir / "profile.json").string() + "' --data-dir '" +
                      (dir / "data").string() + "'"),
                  0)
            << ReadFile(dir / "out.txt");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Gives the program's own exit code, which the tests compare with 0 and 2. A run that did not
    // exit normally gives -1, which matches neither. The output file is overwritten by each run,
    // so read it before the next one.
    int Run(const std::string& arguments) {
        const std::string command = std::string("'") + SELVANOR_EXECUTABLE + "' " + arguments +
                                    " >'" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The clock is fixed at 1 January 2027, which makes the dates in the dumps predictable:
    // yesterday is 31 December.
    int RunScript(const std::string& script, const std::string& ads) {
        WriteFile(dir / "script.txt", script);
        return Run("--headless --size 1080x2340 --no-analytics --ads " + ads + " --data-dir '" +
                   (dir / "data").string() + "' --now 2027-01-01T09:00:00 --script '" +
                   (dir / "script.txt").string() + "'");
    }
    // Reads what the last run stored; a missing file makes the parse throw and the test fail.
    nlohmann::json Preferences() const {
        return nlohmann::json::parse(ReadFile(dir / "data" / "preferences.json"));
    }

    // Seven swipes that each change the day, from today: tomorrow, today, yesterday, today,
    // tomorrow, today, yesterday.
    static std::string SevenSwipes() {
        std::string s;
        // A finger moving left (900 to 200) goes a day forward, one moving right goes a day back.
        // The order keeps the page within one day of today, and the seventh swipe ends on
        // yesterday.
        for (const char* swipe :
             {"900 1200 200 1200", "200 1200 900 1200", "200 1200 900 1200", "900 1200 200 1200",
              "900 1200 200 1200", "200 1200 900 1200", "200 1200 900 1200"}) {
            s += std::string("swipe ") + swipe + "\nframes 2\n";
        }
        return s;
    }

    fs::path dir;
};

TEST_F(AdsEndToEnd, TheSeventhSwipeShowsTheInterstitialAndItsCloseControlReturnsToThePage) {
    const std::string d = dir.string();
    ASSERT_EQ(RunScript("wait 1.5\n" + SevenSwipes() + "frames 2\ndump " + d +
                            "/ad.json\n"
                            // A swipe over the ad does not reach the page beneath.
                            "swipe 900 1200 200 1200\nframes 2\n"
                            "tap-button CloseAdOnClick\nframes 3\ndump " +
                            d + "/after.json\n",
                        "ready"),
              0)
        << ReadFile(dir / "out.txt");

    const auto ad = ReadDump(dir / "ad.json");
    EXPECT_TRUE(Shown(ad, "Ads/Interstitial"));
    EXPECT_FALSE(Shown(ad, "Ads/Rewarded"));
    EXPECT_TRUE(Shown(ad, "Ads/Interstitial/OfferMoon"));
    EXPECT_EQ(TextOf(ad, "Ads/Interstitial/Badge"),
              "Реклама Selvanor — о страницах этого приложения");
    // The seventh swipe still changed the day before the ad covered the page: today minus one is
    // 31 December.
    EXPECT_EQ(TextOf(ad, "MainPage/ForecastDate"), "31 декабря");

    const auto after = ReadDump(dir / "after.json");
    EXPECT_FALSE(Shown(after, "Ads/Interstitial"));
    EXPECT_TRUE(Shown(after, "MainPage"));
    // Had the swipe over the ad reached the page, it would have moved forward to 1 January.
    EXPECT_EQ(TextOf(after, "MainPage/ForecastDate"), "31 декабря");
    // The store keeps the threshold until the next counted tap.
    EXPECT_EQ(Preferences().value("numOfClicks", -1), 7);
}

TEST_F(AdsEndToEnd, WithoutAnAdTheSeventhSwipeShowsNothingAndTheAppGoesOn) {
    for (const char* mode : {"none", "offline", "fail-show"}) {
        SCOPED_TRACE(mode);
        const std::string d = dir.string();
        // Each mode has to count from zero. With the count left by the mode before, the seventh
        // swipe would no longer be the one that reaches the threshold.
        fs::remove(dir / "data" / "preferences.json");
        ASSERT_EQ(RunScript("wait 1.5\n" + SevenSwipes() + "frames 2\ndump " + d +
                                "/ad.json\nswipe 900 1200 200 1200\nframes 2\ndump " + d +
                                "/next.json\n",
                            mode),
                  0)
            << ReadFile(dir / "out.txt");
        const auto ad = ReadDump(dir / "ad.json");
        EXPECT_FALSE(Shown(ad, "Ads/Interstitial"));
        EXPECT_FALSE(Shown(ad, "AdsFailedPanel"));
        // The eighth swipe goes forward from 31 December to 1 January, which proves that the page
        // still takes input.
        EXPECT_EQ(TextOf(ReadDump(dir / "next.json"), "MainPage/ForecastDate"), "1 января");
        // Seven swipes reached the threshold and the eighth began a new count, so the stored value
        // is 1 and not 8.
        EXPECT_EQ(Preferences().value("numOfClicks", -1), 1);
    }
}

TEST_F(AdsEndToEnd, AnUnknownModeIsOneLineAndExitCodeTwo) {
    // Three ways to get the option wrong: an unknown word, a delay that is not a number, and no
    // value at all.
    for (const std::string& args :
         {std::string("--headless --ads sometimes"), std::string("--headless --ads slow:soon"),
          std::string("--headless --ads")}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Run(args), 2);
        const std::string out = ReadFile(dir / "out.txt");
        EXPECT_NE(out.find("--ads"), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
    // Without the option the mode comes from the environment, and the message has to name the
    // variable instead of the option.
    setenv("SELVANOR_ADS", "loud", 1);
    EXPECT_EQ(Run("--headless"), 2);
    const std::string out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("SELVANOR_ADS"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    // The variable belongs to the test process and would otherwise stay set for later code in it.
    unsetenv("SELVANOR_ADS");
}

TEST_F(AdsEndToEnd, TheTwentyFirstCountedPressOpensTheReviewDialogOnceAndOnlyOnline) {
    struct Case {
        const char* mode;
        bool dialog;
    };
    for (const Case& c : {Case{"ready", true}, Case{"offline", false}}) {
        SCOPED_TRACE(c.mode);
        const std::string d = dir.string();
        // Replaces the whole file, so each case starts at 20 touches, one short of the dialog, and
        // with no click count from the case before.
        WriteFile(dir / "data" / "preferences.json", R"({"countOfTouches":20})");
        ASSERT_EQ(RunScript("wait 1\ntap-button MoonTransactionButton\nframes 3\ndump " + d +
                                "/review.json\n" +
                                (c.dialog ? "tap-button NotNowOnClick\nframes 2\n" : "") +
                                "tap-button MainTransactionButton\nframes 3\ndump " + d +
                                "/after.json\n",
                            c.mode),
                  0)
            << ReadFile(dir / "out.txt");
        const auto review = ReadDump(dir / "review.json");
        EXPECT_TRUE(Shown(review, "MoonPage"));
        EXPECT_EQ(Shown(review, "ReviewDialog"), c.dialog);
        // The dump lists hidden elements with their texts too, so these captions are checked in
        // the offline case as well.
        EXPECT_EQ(TextOf(review, "ReviewDialog/Card/Title"), "Оцените Selvanor");
        EXPECT_EQ(TextOf(review, "ReviewDialog/Card/RateButton/Caption"), "Оценить");
        EXPECT_EQ(TextOf(review, "ReviewDialog/Card/NotNowButton/Caption"), "Не сейчас");
        EXPECT_FALSE(Shown(ReadDump(dir / "after.json"), "ReviewDialog"));
        // Both bar taps counted; the review is asked for once, online or not.
        EXPECT_EQ(Preferences().value("countOfTouches", -1), 221);
        // The two bar taps count as clicks. The dialog's own button does not, or the online case
        // would store 3.
        EXPECT_EQ(Preferences().value("numOfClicks", -1), 2);
    }
}

} // namespace
