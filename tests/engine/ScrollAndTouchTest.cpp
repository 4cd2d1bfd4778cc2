#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"

#include <gtest/gtest.h>

namespace {

using engine::Element;
using engine::Vec2;

constexpr double Frame = 1.0 / 60;

// A 100 x 200 pixel screen (canvas factor 1) with a 100 x 100 view at the top holding a list of
// ten 50-unit rows (500 units of content), and a button in the first row.
struct ListFixture {
    engine::Scene scene;
    Element* view;
    Element* content;
    engine::ScrollRect* scroll;
    engine::Button* button;
    int clicks = 0, begins = 0, ends = 0;

    ListFixture() {
        scene.RootCanvas().ReferenceWidth = 100;
        scene.RootCanvas().ReferenceHeight = 200;
        scene.SetScreenSize(100, 200);
        view = &scene.Root().AddChild("View");
        view->SetAnchors({0, 1}, {1, 1});
        view->SetPivot({0.5f, 1});
        view->SetSizeDelta({0, 100});
        view->AddComponent<engine::Image>();
        scroll = &view->AddComponent<engine::ScrollRect>();
        content = &view->AddChild("Content");
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 500});
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            Element& row = content->AddChild("Row" + std::to_string(i));
            row.SetAnchors({0, 1}, {1, 1});
            row.SetPivot({0.5f, 1});
            row.SetAnchoredPosition({0, -50.0f * i});
            row.SetSizeDelta({0, 50});
            row.AddComponent<engine::Image>();
        }
        button = &content->Find("Row0")->AddComponent<engine::Button>();
        button->AddListener([this] { ++clicks; });
        scroll->AddBeginDragListener([this] { ++begins; });
        scroll->AddEndDragListener([this] { ++ends; });
        scene.Assemble();
        scene.RunFrame(Frame);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.RunFrame(Frame);
        }
    }
    // Drags the finger by dy pixels (up is positive) over `steps` frames, then lets go.
    void Drag(float dy, int steps) {
        Vec2 p{50, 170};
        auto& input = scene.GetInput();
        input.PointerDown(0, p);
        Run(1);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(0, {p.x, p.y + dy * i / steps});
            Run(1);
        }
        input.PointerUp(0, {p.x, p.y + dy});
        Run(1);
    }
};

TEST(ScrollView, WorldPositionsGrowUpwardsSoTheFirstRowIsHighest) {
    ListFixture f;
    const float first = f.content->Find("Row0")->WorldPosition().y;
    const float second = f.content->Find("Row1")->WorldPosition().y;
    EXPECT_GT(first, second);
    EXPECT_FLOAT_EQ(first, 200.0f); // the top of the screen
}

TEST(ScrollView, DragMovesTheContentAndReleaseCoastsWithDecayingVelocity) {
    ListFixture f;
    f.Drag(60, 6); // 10 pixels a frame upwards: 600 units per second
    EXPECT_EQ(f.begins, 1);
    EXPECT_EQ(f.ends, 1);
    EXPECT_EQ(f.clicks, 0) << "a drag is not a tap";
    const float afterDrag = f.content->AnchoredPosition().y;
    EXPECT_NEAR(afterDrag, 60.0f, 10.0f);
    const float v0 = f.scroll->Velocity().y;
    EXPECT_GT(v0, 100.0f);
    f.Run(10);
    const float v1 = f.scroll->Velocity().y;
    EXPECT_GT(f.content->AnchoredPosition().y, afterDrag) << "coasting";
    EXPECT_LT(v1, v0);
    EXPECT_GT(v1, 0.0f);
    // Velocity falls by the deceleration rate per second.
    EXPECT_NEAR(v1 / v0, std::pow(0.135f, 10.0f / 60.0f), 0.02);
}

TEST(ScrollView, SwitchingInertiaOffStopsTheCoastingAtOnce) {
    ListFixture f;
    f.Drag(60, 6);
    ASSERT_GT(f.scroll->Velocity().y, 0.0f);
    f.scroll->SetInertia(false);
    EXPECT_EQ(f.scroll->Velocity().y, 0.0f);
    const float y = f.content->AnchoredPosition().y;
    f.Run(5);
    EXPECT_EQ(f.content->AnchoredPosition().y, y);
    EXPECT_FALSE(f.scene.NeedsFrame());
}

TEST(ScrollView, PastEitherEndTheContentIsPulledBackElastically) {
    struct Case {
        float drag;
        float restingY;
    };
    // Pulled down past the top rests at 0; flung far up rests at the last row (500 - 100).
    for (const Case& c : {Case{-80, 0.0f}, Case{600, 400.0f}}) {
        ListFixture f;
        f.Drag(c.drag, 4);
        f.Run(240);
        EXPECT_NEAR(f.content->AnchoredPosition().y, c.restingY, 0.5f) << c.drag;
        EXPECT_EQ(f.scroll->Velocity().y, 0.0f);
        EXPECT_FALSE(f.scroll->Moving());
    }
}

TEST(ScrollView, DraggingPastAnEndMovesLessThanTheFinger) {
    ListFixture f;
    auto& input = f.scene.GetInput();
    input.PointerDown(0, {50, 170});
    f.Run(1);
    input.PointerMove(0, {50, 110}); // 60 pixels down, past the top
    f.Run(1);
    const float y = f.content->AnchoredPosition().y;
    EXPECT_LT(y, 0.0f);
    EXPECT_GT(y, -60.0f);
    input.PointerUp(0, {50, 110});
    f.Run(1);
}

TEST(Touch, ATapOnAButtonClicksItOnceAndNotWhenNotInteractableOrReleasedElsewhere) {
    ListFixture f;
    auto& input = f.scene.GetInput();
    auto tap = [&](Vec2 down, Vec2 up) {
        input.PointerDown(0, down);
        f.Run(1);
        input.PointerUp(0, up);
        f.Run(1);
    };
    tap({50, 180}, {50, 182}); // small wobble stays a tap
    EXPECT_EQ(f.clicks, 1);
    tap({50, 120}, {50, 120}); // on row 1: no button there
    EXPECT_EQ(f.clicks, 1);
    f.button->SetInteractable(false);
    tap({50, 180}, {50, 180});
    EXPECT_EQ(f.clicks, 1);
    f.button->SetInteractable(true);
    // Row 0 scrolled out of the view is clipped: a touch where it would be misses it.
    f.content->SetAnchoredY(100);
    f.Run(1);
    tap({50, 230 - 100}, {50, 230 - 100});
    EXPECT_EQ(f.clicks, 1);
}

TEST(Touch, TouchListReportsPhasesFrameByFrame) {
    engine::Input input;
    input.PointerDown(0, {10, 20});
    input.PointerMove(0, {15, 20});
    input.PointerUp(0, {30, 20});
    using P = engine::TouchPhase;
    std::vector<P> phases;
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        input.BeginFrame();
        if (input.TouchCount() > 0) {
            phases.push_back(input.GetTouch(0).phase);
            xs.push_back(input.GetTouch(0).position.x);
        }
    }
    // Press, move and release that arrive in one go are seen over three frames.
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Moved, P::Ended}));
    EXPECT_EQ(xs, (std::vector<float>{10, 15, 30}));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    // A held finger that does not move is stationary; a second finger comes after the first.
    input.PointerDown(0, {1, 1});
    input.BeginFrame();
    input.PointerDown(7, {2, 2});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, P::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, P::Began);
}

} // namespace
