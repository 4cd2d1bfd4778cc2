/*
 * Checks how Resources finds texts and sprites across an ordered list of root directories, and how
 * the engine's clocks move. The resource tests write tiny files below a temporary base directory
 * of their own and pass one or two of its subdirectories as roots. The clock test touches no
 * files.
 */
#include "engine/Resources.h"

#include "engine/Clock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Must be created inside a running test, because current_test_info() is null outside one. Process
// id and test name together give each test its own directory.
struct TempRoots {
    fs::path base;
    TempRoots() {
        base = fs::temp_directory_path() /
               ("selvanor-res-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
    }
    ~TempRoots() { fs::remove_all(base); }
    void Write(const fs::path& relative, const std::string& bytes) {
        fs::create_directories((base / relative).parent_path());
        std::ofstream(base / relative, std::ios::binary) << bytes;
    }
};

TEST(Resources, TextsAreFoundByPathWithoutExtensionInRootOrderWithTheBomRemoved) {
    TempRoots t;
    t.Write("first/texts/Zodiacs/Leo/January.json", "\xEF\xBB\xBF{\"a\":1}");
    // The same path exists in both roots, so the text returned shows which root wins: the one
    // listed first.
    t.Write("second/texts/Zodiacs/Leo/January.json", "second");
    t.Write("second/texts/MoonPhases/January.json", "moon");
    engine::Resources resources({t.base / "first", t.base / "second"});
    auto leo = resources.ReadText("Zodiacs/Leo/January");
    ASSERT_TRUE(leo) << leo.ErrorMessage();
    EXPECT_EQ(*leo, "{\"a\":1}");
    EXPECT_EQ(*resources.ReadText("MoonPhases/January"), "moon");
    auto missing = resources.ReadText("Zodiacs/Leo/Smarch");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.ErrorMessage(), "no text resource \"Zodiacs/Leo/Smarch\"");
}

TEST(Resources, PathsThatCouldLeaveTheRootsAreRefused) {
    TempRoots t;
    t.Write("root/texts/ok.json", "ok");
    // This file lies outside the root but really exists: from root/texts, "../../secret" plus
    // ".json" leads straight to it. Its refusal below therefore cannot be mistaken for a missing
    // file.
    t.Write("secret.json", "secret");
    engine::Resources resources({t.base / "root"});
    for (const char* bad :
         {"../secret", "../../secret", "/etc/passwd", "a//b", "", "a/./b", "a\\b", "x\n"}) {
        auto r = resources.ReadText(bad);
        EXPECT_FALSE(r) << bad;
    }
    EXPECT_TRUE(resources.ReadText("ok"));
}

TEST(Resources, SpritesMatchTheirNameExactlyAndRepeatLookupsGiveTheSameSprite) {
    TempRoots t;
    t.Write("gen/sprites/LigthTheme/daybutt.png", "png");
    t.Write("src/sprites/LigthTheme/initbutt.png", "png");
    engine::Resources resources({t.base / "src", t.base / "gen"});
    auto day = resources.FindSprite("LigthTheme", "daybutt");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->Name(), "daybutt");
    EXPECT_EQ(day->Atlas(), "LigthTheme");
    // Compares pointers, so a repeat lookup must return the same object and not an equal copy.
    EXPECT_EQ(resources.FindSprite("LigthTheme", "daybutt"), day);
    EXPECT_NE(resources.FindSprite("LigthTheme", "initbutt"), nullptr);
    // A file system that ignores case would open this name, so the lookup has to compare the
    // spelling itself.
    EXPECT_EQ(resources.FindSprite("LigthTheme", "DayButt"), nullptr);
    EXPECT_EQ(resources.FindSprite("LigthTheme", "daybut"), nullptr);
    EXPECT_EQ(resources.FindSprite("DarkTheme", "daybutt"), nullptr);
    EXPECT_EQ(resources.FindSprite("LigthTheme", "../LigthTheme/daybutt"), nullptr);
}

TEST(Clocks, ManualClockAdvancesByExactFrameStepsAndStartedClockRuns) {
    const auto start = *engine::DateTime::ParseIso("2021-02-08T23:59:59");
    engine::ManualClock manual(start);
    // 1.0 / 60 has no exact binary form, yet sixty steps must add up to one whole second at seven
    // decimals. Starting at 23:59:59 also carries the result over midnight into the next date.
    for (int i = 0; i < 60; ++i) {
        manual.Advance(1.0 / 60);
    }
    EXPECT_EQ(manual.Now().ToIso(), "2021-02-09T00:00:00.0000000");
    engine::StartedClock started(start);
    EXPECT_GE(started.Now(), start);
    // The five seconds are slack for a slow machine; the clock runs in real time.
    EXPECT_LT(started.Now(), start.AddSeconds(5));
    const auto local = engine::SystemClock::LocalNow();
    EXPECT_GT(local.Year(), 2000);
}

} // namespace
