/*
 * Checks how a canvas turns a screen size in pixels into one scale factor, first with the whole
 * reference area kept on screen and then by width alone, and that a layout file can switch the
 * fitting on.
 */
#include "engine/Canvas.h"

#include "engine/LayoutLoader.h"

#include <gtest/gtest.h>

namespace {

TEST(Canvas, FitKeepsTheWholeReferenceAreaOnScreen) {
    engine::Canvas canvas;
    canvas.Fit = true;
    struct Case {
        int width, height;
        float factor;
    } cases[] = {
        {1080, 2340, 3.0f},             // the reference shape
        {1400, 1000, 1000.0f / 780.0f}, // wide: the height decides
        {1080, 2400, 3.0f},             // taller phone: the width decides
        {432, 936, 1.2f},
    };
    // The smaller of the two ratios wins: 1400 x 1000 gives min(1400 / 360, 1000 / 780), about
    // 1.28.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(canvas.ComputeScaleFactor(c.width, c.height), c.factor)
            << c.width << "x" << c.height;
    }
    canvas.Fit = false;
    // Match 0 weighs the width alone, so the same screen now scales by about 3.89.
    canvas.Match = 0.0f;
    EXPECT_FLOAT_EQ(canvas.ComputeScaleFactor(1400, 1000), 1400.0f / 360.0f);
}

TEST(Canvas, LayoutFilesCanAskForFit) {
    engine::LayoutLoader loader;
    auto layout = loader.LoadText(
        R"({"canvas": {"referenceWidth": 360, "referenceHeight": 780, "fit": true},
            "root": {"name": "Page"}})",
        "test");
    ASSERT_TRUE(layout) << layout.ErrorMessage();
    ASSERT_TRUE(layout->canvas);
    EXPECT_TRUE(layout->canvas->fit);
    // A quoted "yes" is not a boolean and fails the load.
    auto bad = loader.LoadText(R"({"canvas": {"fit": "yes"}, "root": {"name": "Page"}})", "test");
    EXPECT_FALSE(bad);
}

} // namespace
