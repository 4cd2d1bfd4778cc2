#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

namespace {

using engine::ButtonState;
using engine::Vec2;

constexpr double Frame = 1.0 / 60;

// A 300 x 600 pixel screen over a 100 x 200 reference (canvas factor 3) with one 60 x 60 unit
// button in the middle, with a caption.
struct ButtonFixture {
    engine::Scene scene;
    engine::Button* button;
    engine::Image* image;
    engine::Text* caption;
    int clicks = 0;

    ButtonFixture() {
        scene.RootCanvas().ReferenceWidth = 100;
        scene.RootCanvas().ReferenceHeight = 200;
        scene.SetScreenSize(300, 600);
        auto& e = scene.Root().AddChild("Button");
        e.SetSizeDelta({60, 60});
        image = &e.AddComponent<engine::Image>();
        button = &e.AddComponent<engine::Button>();
        button->AddListener([this] { ++clicks; });
        caption = &e.AddChild("Caption").AddComponent<engine::Text>();
        scene.Assemble();
        Run(1);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.RunFrame(Frame);
        }
    }
    // Presses at the centre, moves by `dx` pixels over three frames and lets go there.
    void PressMoveRelease(float dx) {
        const Vec2 c{150, 300};
        auto& input = scene.GetInput();
        input.PointerDown(0, c);
        Run(1);
        for (int i = 1; i <= 3; ++i) {
            input.PointerMove(0, {c.x + dx * i / 3, c.y});
            Run(1);
        }
        input.PointerUp(0, {c.x + dx, c.y});
        Run(1);
    }
    std::string DumpedState() const {
        const auto dump = engine::DumpScene(scene);
        for (const auto& item : dump["elements"]) {
            if (item["path"] == "Button") {
                return item.value("state", "");
            }
        }
        return "";
    }
};

TEST(ButtonFeel, APressThatTravelsPastTheThresholdInLayoutUnitsIsNoClick) {
    // The threshold is 8 units: 24 pixels at factor 3. Both moves end on the button.
    struct Case {
        float dx;
        int clicks;
    };
    for (const Case c : {Case{0, 1}, Case{20, 1}, Case{23, 1}, Case{25, 0}, Case{29, 0}}) {
        ButtonFixture f;
        f.PressMoveRelease(c.dx);
        EXPECT_EQ(f.clicks, c.clicks) << "moved " << c.dx << " px";
        EXPECT_EQ(f.button->State(), ButtonState::Normal);
    }
}

TEST(ButtonFeel, PressedHoverAndDisabledLooksTintTheButtonAndItsCaption) {
    ButtonFixture f;
    EXPECT_EQ(f.DumpedState(), "normal");
    auto& input = f.scene.GetInput();
    input.Hover(Vec2{150, 300});
    f.Run(1);
    EXPECT_EQ(f.DumpedState(), "hover");
    EXPECT_LT(f.image->DrawColor().r, 1.0f);

    input.PointerDown(0, {150, 300});
    f.Run(1);
    EXPECT_EQ(f.DumpedState(), "pressed");
    const float pressed = f.image->DrawColor().r;
    EXPECT_LT(pressed, 0.9f);
    EXPECT_FLOAT_EQ(f.caption->DrawColor().r, pressed);
    // Sliding off the button shows it released; coming back shows it pressed again.
    input.PointerMove(0, {150, 300 + 100});
    f.Run(1);
    EXPECT_NE(f.DumpedState(), "pressed");
    input.PointerMove(0, {150, 302});
    f.Run(1);
    input.PointerUp(0, {150, 302});
    f.Run(1);
    EXPECT_EQ(f.clicks, 0) << "the press travelled past the threshold on its way";

    input.Hover(std::nullopt);
    f.button->SetInteractable(false);
    f.Run(1);
    EXPECT_EQ(f.DumpedState(), "disabled");
    EXPECT_LT(f.caption->DrawColor().a, 0.5f);
    // The authored colour is untouched, so a theme repaint keeps the disabled look.
    EXPECT_FLOAT_EQ(f.image->GetColor().a, 1.0f);
    f.button->SetInteractable(true);
    f.Run(1);
    EXPECT_EQ(f.DumpedState(), "normal");
    EXPECT_FLOAT_EQ(f.caption->DrawColor().a, 1.0f);
}

} // namespace
