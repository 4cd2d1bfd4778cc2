// The scroll view's mouse wheel and the vertical layout group.

#include "engine/Scene.h"
#include "engine/Script.h"
#include "engine/ScrollRect.h"
#include "engine/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace {

using engine::Element;

// A 100 x 200 screen (factor 1), a 100-unit view at the top over 500 units of content.
struct WheelList {
    engine::Scene scene;
    // The scene owns the elements and the component; these pointers are valid only as long as it
    // lives.
    Element* view;
    Element* content;
    engine::ScrollRect* scroll;

    WheelList() {
        // The reference size equals the screen size, so one canvas unit is one pixel and the
        // expected numbers need no scaling.
        scene.RootCanvas().ReferenceWidth = 100;
        scene.RootCanvas().ReferenceHeight = 200;
        scene.SetScreenSize(100, 200);
        view = &scene.Root().AddChild("View");
        // Anchored to the whole top edge with the pivot there too, the view is as wide as the
        // screen and reaches 100 units down from the top.
        view->SetAnchors({0, 1}, {1, 1});
        view->SetPivot({0.5f, 1});
        view->SetSizeDelta({0, 100});
        scroll = &view->AddComponent<engine::ScrollRect>();
        content = &view->AddChild("Content");
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // 500 units of content in a view of 100 leave 400 to scroll, which is the far end in the
        // tests below.
        content->SetSizeDelta({0, 500});
        scroll->SetContent(content);
        scene.Assemble();
        scene.RunFrame(0.02);
    }
};

TEST(ScrollWheelTest, WithoutListenersANotchMovesTheContentAStepAndStopsAtTheEnds) {
    WheelList l;
    l.scroll->WheelStep = 60;
    struct Step {
        // The steps build on each other. A negative notch moves the content up by 60: 0 to 60,
        // then to 180. Ten more would give 780 but stop at 400; one back gives 340, and ten back
        // stop at 0.
        float notches, contentY;
    } steps[] = {{-1, 60}, {-2, 180}, {-10, 400}, {1, 340}, {10, 0}, {0.5f, 0}};
    for (const Step& s : steps) {
        l.scroll->Wheel(s.notches);
        EXPECT_FLOAT_EQ(l.content->AnchoredPosition().y, s.contentY) << s.notches;
    }
}

TEST(ScrollWheelTest, ListenersTakeTheNotchesInsteadAndADragIgnoresTheWheel) {
    WheelList l;
    std::vector<float> heard;
    l.scroll->AddWheelListener([&heard](float n) { heard.push_back(n); });
    l.scroll->Wheel(-1);
    l.scroll->Wheel(0); // nothing turned
    // While the drag is on, the two notches must not reach the listener. It ends where it began,
    // so the drag itself moves nothing either.
    l.scroll->BeginDrag({50, 150});
    l.scroll->Wheel(2);
    l.scroll->EndDrag({50, 150});
    EXPECT_EQ(heard, std::vector<float>{-1});
    // The first notch alone would have moved the content by a step had the listener not taken it.
    EXPECT_EQ(l.content->AnchoredPosition().y, 0.0f);
}

TEST(ScrollWheelTest, AScriptTurnsTheWheelOverTheViewUnderThePointOnly) {
    WheelList l;
    // A wheel line gives x, y and the notches. The view covers y from 0 to 100, so 50 hits it and
    // 180 does not.
    auto script = engine::ParseScript("wheel 50 50 -2\nwheel 50 180 -1\n");
    ASSERT_TRUE(script) << script.ErrorMessage();
    engine::ScriptRunner runner(l.scene, [&l] { l.scene.RunFrame(0.02); });
    ASSERT_TRUE(runner.Run(*script));
    // The second turn is below the view (screen y from the top), where nothing scrolls.
    EXPECT_FLOAT_EQ(l.content->AnchoredPosition().y, 2 * l.scroll->WheelStep);
    // The notches are missing, zero, or a coordinate is not a number: each is refused when
    // parsing, before anything runs.
    for (const char* bad : {"wheel 1 2", "wheel 1 2 0", "wheel a 2 1"}) {
        EXPECT_FALSE(engine::ParseScript(bad)) << bad;
    }
}

TEST(VerticalLayoutGroupTest, StacksShownChildrenFromTheTopInSiblingOrderAndFitsItsHeight) {
    engine::Scene scene;
    scene.RootCanvas().ReferenceWidth = 100;
    scene.RootCanvas().ReferenceHeight = 200;
    scene.SetScreenSize(100, 200);
    Element& column = scene.Root().AddChild("Column");
    column.SetAnchors({0, 1}, {1, 1});
    column.SetPivot({0.5f, 1});
    // The column starts without height, so the height checked below comes from FitHeight alone.
    column.SetSizeDelta({0, 0});
    auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
    group.Spacing = 10;
    group.PaddingTop = 5;
    group.PaddingBottom = 7;
    group.PaddingLeft = 4;
    group.PaddingRight = 6;
    group.FitHeight = true;
    Element* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = &column.AddChild("Item" + std::to_string(i));
        items[i]->SetSizeDelta({30, 20.0f + 10.0f * i}); // 20, 30, 40 high
    }
    scene.Assemble();
    scene.RunFrame(0.02);
    // Screen y is up: the column's top is at 200.
    EXPECT_FLOAT_EQ(items[0]->WorldRect().yMax(), 195);
    EXPECT_FLOAT_EQ(items[1]->WorldRect().yMax(), 165);
    EXPECT_FLOAT_EQ(items[2]->WorldRect().yMax(), 125);
    EXPECT_FLOAT_EQ(items[0]->WorldRect().x, 4);
    // The group sets the width as well: 100 - 4 - 6 = 90 replaces the 30 given to the item.
    EXPECT_FLOAT_EQ(items[0]->WorldRect().width, 90);
    EXPECT_FLOAT_EQ(column.Size().y, 5 + 20 + 10 + 30 + 10 + 40 + 7);

    // The order is now 2, 0, 1 with item 0 hidden. A hidden child takes neither its height nor a
    // spacing, so item 1 starts at 195 - 40 - 10 = 145.
    items[2]->SetAsFirstSibling();
    items[0]->SetShown(false);
    scene.RunFrame(0.02);
    EXPECT_FLOAT_EQ(items[2]->WorldRect().yMax(), 195);
    EXPECT_FLOAT_EQ(items[1]->WorldRect().yMax(), 145);
    EXPECT_FLOAT_EQ(column.Size().y, 5 + 40 + 10 + 30 + 7);
}

} // namespace
