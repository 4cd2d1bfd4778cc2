/*
 * Checks the small script language that drives a scene: ParseScript turns text into commands, and
 * ScriptRunner carries them out. The parse tests look at command fields and at error messages. The
 * run tests send scripts through both stages against a 100 x 200 screen with a fake renderer,
 * where a callback advances the scene frame by frame. They then inspect clicks, frame counts and
 * the files written.
 */
#include "engine/Script.h"

#include "FakeRenderer.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Png.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(ScriptParse, EveryCommandAndItsArguments) {
    auto parsed = engine::ParseScript("# comment\n\nframes 3\nwait 0.5\ntap 10 20\n"
                                      "tap-element Page/Ok\nswipe 1 2 3 4\nswipe 1 2 3 4 1.5\r\n"
                                      "shot a.png\ndump a.json\nquit\n");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    const auto& c = *parsed;
    ASSERT_EQ(c.size(), 9u);
    using K = engine::ScriptCommand::Kind;
    EXPECT_EQ(c[0].kind, K::Frames);
    EXPECT_EQ(c[0].frames, 3);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].seconds, 0.5);
    EXPECT_EQ(c[2].x1, 10);
    EXPECT_EQ(c[2].y1, 20);
    EXPECT_EQ(c[3].argument, "Page/Ok");
    // A swipe without a fifth number lasts 0.25 seconds. The next one gives 1.5 and ends in a
    // carriage return, which must not spoil the number.
    EXPECT_EQ(c[4].seconds, 0.25);
    EXPECT_EQ(c[5].seconds, 1.5);
    EXPECT_EQ(c[6].argument, "a.png");
    EXPECT_EQ(c[8].kind, K::Quit);
}

TEST(ScriptParse, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* script;
        const char* expected;
    };
    for (const Case& c :
         {Case{"frames 1\nfrmes 2\n", "line 2: unknown command \"frmes\""},
          Case{"frames -1", "line 1: frames takes"}, Case{"frames 1.5", "line 1: frames takes"},
          Case{"\n\ntap 10", "line 3: tap takes X Y"}, Case{"swipe 1 2 3", "line 1: swipe takes"},
          Case{"wait soon", "line 1: wait takes"}, Case{"shot", "line 1: shot takes one file name"},
          Case{"quit now", "line 1: quit takes nothing"}}) {
        auto parsed = engine::ParseScript(c.script);
        ASSERT_FALSE(parsed) << c.script;
        // rfind with position 0 tests for a prefix, so a case may give only the start of the
        // message.
        EXPECT_EQ(parsed.ErrorMessage().rfind(c.expected, 0), 0u) << parsed.ErrorMessage();
    }
}

struct Screen {
    enginetest::FakeRenderer renderer{100, 200};
    engine::Scene scene;
    engine::Button* button;
    int clicks = 0;
    Screen() {
        scene.SetScreenSize(100, 200);
        // With a factor of 1, layout units equal pixels, so the 20 x 10 button covers exactly that
        // many pixels.
        scene.RootCanvas().SetScaleFactor(1);
        scene.ApplyCanvas();
        scene.SetRenderer(&renderer);
        engine::Element& page = scene.Root().AddChild("Page");
        page.SetAnchors({0, 0}, {1, 1});
        page.SetSizeDelta({0, 0});
        engine::Element& ok = page.AddChild("Ok");
        ok.SetAnchors({0, 1}, {0, 1}); // the top-left corner
        ok.SetPivot({0, 1});
        ok.SetSizeDelta({20, 10});
        ok.AddComponent<engine::Image>().SetColor({1, 0, 0, 1});
        ok.AddComponent<engine::Text>().SetText("Да");
        button = &ok.AddComponent<engine::Button>();
        button->AddListener([this] { ++clicks; });
        // Serves the tap on a hidden element and gives the dump an entry that is not shown.
        page.AddChild("Hidden").SetShown(false);
        scene.Assemble();
    }
    // Parse errors and run errors come back in the same form. Each call makes a new runner but
    // keeps the scene, so clicks, frame count and time carry over from one script to the next.
    engine::Result<bool> Run(const std::string& text) {
        auto parsed = engine::ParseScript(text);
        if (!parsed) {
            return engine::Error{parsed.ErrorMessage()};
        }
        engine::ScriptRunner runner(scene, [this] { scene.RunFrame(1.0 / 60); });
        return runner.Run(*parsed);
    }
};

TEST(ScriptRun, TapsUseScreenshotCoordinatesAndGoThroughTheTouchPath) {
    Screen s;
    ASSERT_TRUE(s.Run("tap 5 5\ntap 5 195\ntap-element Page/Ok\nframes 2\n"));
    // Script coordinates have y = 0 at the top. The button spans y 0 to 10, so (5, 5) hits it and
    // (5, 195) is near the bottom edge.
    EXPECT_EQ(s.clicks, 2); // the top-left tap and the element tap; the bottom one misses
    // The last command accounts for two frames and the three taps for the other six, two each.
    EXPECT_EQ(s.scene.FrameCount(), 8u);
    auto hidden = s.Run("tap-element Page/Hidden");
    ASSERT_FALSE(hidden);
    EXPECT_EQ(hidden.ErrorMessage(), "line 1: element \"Page/Hidden\" is hidden");
    auto missing = s.Run("frames 1\ntap-element Page/Nope");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.ErrorMessage(), "line 2: no element \"Page/Nope\"");
    // Time advances exactly one sixtieth of a second per frame.
    const double before = s.scene.Time();
    // Half a second is 30 frames of 1/60 s.
    ASSERT_TRUE(s.Run("wait 0.5"));
    EXPECT_NEAR(s.scene.Time() - before, 0.5, 1e-9);
}

TEST(ScriptRun, ShotAndDumpWriteTheFrameAndTheElements) {
    Screen s;
    const auto dir =
        std::filesystem::temp_directory_path() / ("selvanor-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto png = (dir / "a.png").string(), json = (dir / "a.json").string();
    ASSERT_TRUE(s.Run("frames 1\nshot " + png + "\ndump " + json + "\nquit\nframes 100\n"));
    // A count of exactly 1 also shows that neither shot nor dump advances the scene.
    EXPECT_EQ(s.scene.FrameCount(), 1u) << "quit stops the run";
    auto image = engine::ReadPngFile(png);
    ASSERT_TRUE(image) << image.ErrorMessage();
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 200);
    EXPECT_EQ(image->Pixel(0, 0)[0], 255); // the red button at the top-left

    std::ifstream in(json);
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["screen"]["width"], 100);
    EXPECT_EQ(dump["screen"]["height"], 200);
    const auto& elements = dump["elements"];
    // Page and its two children; the root itself is not listed, while the hidden child is.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[1]["path"], "Page/Ok");
    EXPECT_EQ(elements[1]["text"], "Да");
    EXPECT_TRUE(elements[1]["sprite"].is_null());
    EXPECT_EQ(elements[1]["color"], nlohmann::json({1.0, 0.0, 0.0, 1.0}));
    // The rectangle is measured from the top-left corner of the screen, as the taps are, so the
    // button begins at 0, 0.
    EXPECT_EQ(elements[1]["rect"], nlohmann::json({0.0, 0.0, 20.0, 10.0}));
    EXPECT_EQ(elements[2]["shown"], false);
    // The directory does not exist, so the write fails, and the error must name the script line
    // like any other.
    auto unwritable = s.Run("shot /nonexistent-dir/x.png");
    ASSERT_FALSE(unwritable);
    EXPECT_EQ(unwritable.ErrorMessage().rfind("line 1: cannot write", 0), 0u);
    std::filesystem::remove_all(dir);
}

} // namespace
