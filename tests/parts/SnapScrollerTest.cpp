// The sign wheel: its smooth step, the choice of the panel on the line, the coast and the snap,
// the end stops, the pulses, the growth of the panel on the line, and the desktop's key and wheel
// steps.

#include "parts/CompatibilityFixture.h"

#include <cmath>

namespace selvanor::parts_test {
namespace {

// A wheel on show, started, at rest on panel `panel`.
struct WheelOnShow : CompatibilityFixture {
    explicit WheelOnShow(SnapScroller::Settings settings = {}, int panel = 0)
        : CompatibilityFixture(1080, 2340, settings) {
        chooseElement->SetShown(true);
        choosePage->FirstZodiacChoose();
        Frames(30);
        SetWheel(Pitch * static_cast<float>(panel));
        Frame();
        haptics.Reset();
    }
};

TEST(SnapScrollerTest, SmoothStepCoversAFixedShareWithoutOvershoot) {
    struct Case {
        float a, b, t, expected;
    } cases[] = {
        {0, 10, 0.0f, 0},        {0, 10, 1.0f, 10}, {0, 10, 0.5f, 5},
        {0, 10, 0.25f, 1.5625f}, {4, -6, 0.5f, -1}, {0, 10, 2.0f, 10}, // t clamped to 1
        {0, 10, -1.0f, 0},                                             // and to 0
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SnapScroller::SmoothStep(c.a, c.b, c.t), c.expected)
            << c.a << " -> " << c.b << " at " << c.t;
    }
}

TEST(SnapScrollerTest, ThePanelNearestTheLineIsSelectedAndTiesGoToTheLowerIndex) {
    WheelOnShow w;
    struct Case {
        float contentY;
        int selected;
    } cases[] = {{0, 0}, {50, 0}, {51, 1}, {149, 1}, {150, 1}, {151, 2}, {1100, 11}, {1400, 11}};
    w.wheel->Scrolling(true); // no end stop meddling with the scroll view
    for (const Case& c : cases) {
        w.SetWheel(c.contentY);
        w.wheel->SelectCurrentPanel();
        EXPECT_EQ(w.wheel->GetChoosedObject(), c.selected) << "content at " << c.contentY;
    }
}

TEST(SnapScrollerTest, AReleasedWheelCoastsAbove70AndSnapsOntoTheNearestPanelBelow) {
    WheelOnShow w({}, 2);
    w.scroll->BeginDrag({540, 1000}); // Scrolling(true) through the drag-begin event
    EXPECT_TRUE(w.wheel->IsScrolling());
    EXPECT_TRUE(w.scroll->Inertia());
    w.scroll->EndDrag({540, 1000});
    EXPECT_FALSE(w.wheel->IsScrolling());
    w.scroll->SetVelocity({0, 500});
    const float before = w.Wheel();
    w.Frame();
    // Coasting: the scroll view moved the list by its velocity, the snap kept out.
    EXPECT_TRUE(w.scroll->Inertia());
    EXPECT_GT(w.Wheel(), before + 5.0f);
    float slowest = 1e9f;
    for (int i = 0; i < 200 && w.scroll->Velocity().y != 0.0f; ++i) {
        slowest = std::abs(w.scroll->Velocity().y);
        w.Frame();
    }
    // Each 0.02 s step keeps 0.135^0.02 ≈ 96% of the speed: the last speed seen lies just above 70.
    EXPECT_GE(slowest, 70.0f) << "the coast goes on down to 70";
    EXPECT_LT(slowest, 73.0f) << "and no further";
    EXPECT_FALSE(w.scroll->Inertia()) << "below 70 inertia is cut";
    w.Frames(100);
    const int panel = w.wheel->GetChoosedObject();
    EXPECT_GT(panel, 2);
    EXPECT_NEAR(w.Wheel(), CompatibilityFixture::Pitch * static_cast<float>(panel), 0.01f);
    EXPECT_EQ(w.wheelName->GetText(), w.pool.Zodiacs()[panel].GetZodiacName());
}

TEST(SnapScrollerTest, PastEitherEndInertiaIsCutAtOnceAndTheEndPanelIsPulledOntoTheLine) {
    struct Case {
        float contentY, velocity;
        int endPanel;
    } cases[] = {{-60, -400, 0}, {1160, 400, 11}};
    for (const Case& c : cases) {
        WheelOnShow w;
        w.wheel->Scrolling(true);
        w.SetWheel(c.contentY);
        w.wheel->Scrolling(false);
        w.scroll->SetVelocity({0, c.velocity});
        w.wheel->SelectCurrentPanel();
        EXPECT_FALSE(w.scroll->Inertia()) << c.contentY;
        EXPECT_EQ(w.scroll->Velocity().y, 0.0f) << c.contentY;
        w.Frames(100);
        EXPECT_EQ(w.wheel->GetChoosedObject(), c.endPanel);
        EXPECT_NEAR(w.Wheel(), CompatibilityFixture::Pitch * c.endPanel, 0.01f);
    }
}

TEST(SnapScrollerTest, OnePulsePerChangeOfThePanelOnTheLineAtMostOnePerStep) {
    for (const bool vibrationOn : {true, false}) {
        WheelOnShow w({}, 3);
        w.vibration.EnableVibro(vibrationOn);
        w.wheel->Scrolling(true);
        for (int panel = 4; panel <= 6; ++panel) { // slowly: one panel per step
            w.SetWheel(CompatibilityFixture::Pitch * panel);
            w.Frame();
        }
        EXPECT_EQ(w.wheel->GetChoosedObject(), 6);
        EXPECT_EQ(w.Pulses(), vibrationOn ? 3u : 0u);
    }
    WheelOnShow w({}, 3);
    w.wheel->Scrolling(true);
    w.SetWheel(CompatibilityFixture::Pitch * 6); // over two panels within one step
    w.Frame();
    EXPECT_EQ(w.Pulses(), 1u);
}

TEST(SnapScrollerTest, SnapSpeedZeroNeverSnapsAndAFullStepLandsOnTheLineAtOnce) {
    SnapScroller::Settings still;
    still._snapSpeed = 0.0f;
    WheelOnShow a(still);
    a.SetWheel(130);
    a.Frames(50);
    EXPECT_FLOAT_EQ(a.Wheel(), 130.0f);
    EXPECT_EQ(a.wheel->GetChoosedObject(), 1);

    SnapScroller::Settings fast;
    fast._snapSpeed = 20.0f;
    WheelOnShow b(fast);
    b.scene.SetFixedDeltaTime(0.05f); // 20 × 0.05 = 1
    b.SetWheel(130);
    b.Frame(0.05);
    EXPECT_NEAR(b.Wheel(), 100.0f, 0.001f);
}

TEST(SnapScrollerTest, ThePanelOnTheLineGrowsTheOthersKeepTheirScaleAllWithZScaleZero) {
    SnapScroller::Settings settings;
    settings._scaleOffset = 0.5f;
    WheelOnShow w(settings, 4);
    w.Frames(200);
    for (int i = 0; i < 12; ++i) {
        const engine::Vec3 scale = w.panels[i]->LocalScale();
        EXPECT_EQ(scale.z, 0.0f) << i;
        EXPECT_NEAR(scale.x, i == 4 ? 1.5f : 1.0f, 0.001f) << i;
        EXPECT_NEAR(scale.y, i == 4 ? 1.5f : 1.0f, 0.001f) << i;
    }
    w.SetWheel(500);
    w.Frame();
    EXPECT_NEAR(w.panels[4]->LocalScale().x, 1.0f, 0.001f);
    EXPECT_GT(w.panels[5]->LocalScale().x, 1.0f);
    EXPECT_LT(w.panels[5]->LocalScale().x, 1.5f) << "it grows by the smooth step, not at once";
}

TEST(SnapScrollerTest, WheelNotchesAndKeyStepsMoveOnePanelThroughTheSnap) {
    WheelOnShow w({}, 0);
    w.scroll->Wheel(-1.0f); // one notch towards the user: the next sign
    w.Frame();
    EXPECT_GT(w.Wheel(), 0.0f);
    EXPECT_LT(w.Wheel(), 100.0f) << "pulled, not jumped";
    w.Frames(150);
    EXPECT_EQ(w.wheel->GetChoosedObject(), 1);
    EXPECT_NEAR(w.Wheel(), 100.0f, 0.01f);
    EXPECT_EQ(w.Pulses(), 1u);

    w.wheel->MoveBy(1); // Down twice before the list arrives: two panels on
    w.wheel->MoveBy(1);
    w.Frames(80);
    EXPECT_EQ(w.wheel->GetChoosedObject(), 3);
    EXPECT_EQ(w.Pulses(), 3u);

    w.scroll->Wheel(2.0f); // two notches away from the user: back two signs
    w.Frames(80);
    EXPECT_EQ(w.wheel->GetChoosedObject(), 1);

    w.wheel->MoveBy(-5); // never past the first panel
    w.Frames(150);
    EXPECT_EQ(w.wheel->GetChoosedObject(), 0);
    EXPECT_NEAR(w.Wheel(), 0.0f, 0.01f);
}

TEST(SnapScrollerTest, TheFrameLoopStaysAwakeUntilTheWheelHasSettledOnTheLine) {
    WheelOnShow w;
    w.Frames(200);
    EXPECT_FALSE(w.scene.NeedsFrame()) << "at rest the loop may sleep";
    w.SetWheel(130);
    w.Frame();
    int frames = 0;
    // Frames of a 60 Hz window, most of them without a fixed step of their own.
    while (w.scene.NeedsFrame() && frames < 2000) {
        w.Frame(1.0 / 60.0);
        ++frames;
    }
    EXPECT_LT(frames, 2000);
    EXPECT_NEAR(w.Wheel(), 100.0f, 0.02f) << "asleep only once on the line";
}

TEST(SnapScrollerTest, ShowingTheWheelPaintsEachPanelWithItsCircleBackground) {
    WheelOnShow w;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w.circles[i]->GetSprite(), w.sprites.GetZodiacCircleBackGroundSprite(i)) << i;
        EXPECT_NE(w.circles[i]->GetSprite(), nullptr) << i;
    }
}

} // namespace
} // namespace selvanor::parts_test
