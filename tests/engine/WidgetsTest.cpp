/*
 * The tests check the geometry, layout and drawing of the engine's widgets, each on a small scene
 * built in code. Pure geometry is checked on returned triangles and rectangles. What reaches the
 * screen is checked through FakeRenderer, which records pictures, texts, styles and presents and
 * can be asked for a pixel. Scenes are assembled and then run frame by frame, and NeedsFrame tells
 * whether a further frame would have anything to do.
 */
#include "FakeRenderer.h"
#include "engine/Canvas.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Element;
using engine::Rect;

// Sums the triangles of a plain list, three vertices each, as half the cross product of two sides.
// The absolute value makes the winding irrelevant, and overlapping triangles count twice, so an
// overlap shows up as too large an area.
float Area(const std::vector<engine::Vertex>& v) {
    float area = 0;
    // Written as i + 2 < size so that an empty list gives 0; size() - 2 would wrap around, being
    // unsigned.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const auto a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(RadialFill, TheFillSweepsAnAngleAndFollowsTheSquaresEdgesExactly) {
    const Rect square{0, 0, 100, 100};
    // The fill is an angle: whole eighths cover their share of the area; in between, the edge
    // cuts the last wedge (0.3 is 108 degrees: two eighths and 50 * 50 * tan(18 degrees) / 2).
    const float wedge = 0.5f * 50.0f * 50.0f * std::tan(18.0f * 3.14159265f / 180.0f);
    // 0.8 is 288 degrees: six eighths make 270 and 7500, and the other 18 degrees add the same
    // wedge as for 0.3. The wedge is about 406, so 0.8 covers about 7906 and not 8000.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f},    {0.125f, 1250.0f},       {0.25f, 2500.0f}, {0.3f, 2500.0f + wedge},
        {0.5f, 5000.0f}, {0.8f, 7500.0f + wedge}, {1.0f, 10000.0f}};
    for (const auto& [fill, area] : cases) {
        const auto tris = engine::Image::RadialFillTriangles(square, fill, engine::FillOrigin::Top,
                                                             true, engine::Color::White());
        EXPECT_NEAR(Area(tris), area, 0.5f) << fill;
    }
}

TEST(RadialFill, StartsAtTheTopAndGrowsClockwise) {
    const Rect square{0, 0, 100, 100};
    const auto quarter = engine::Image::RadialFillTriangles(square, 0.25f, engine::FillOrigin::Top,
                                                            true, engine::Color::White());
    // Every vertex lies in the top-right quarter (renderer y grows down).
    for (const auto& v : quarter) {
        EXPECT_GE(v.position.x, 50.0f - 1e-3);
        EXPECT_LE(v.position.y, 50.0f + 1e-3);
        // The texture coordinate follows the position in the whole square, so a partial fill
        // uncovers the picture without squeezing it.
        EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-5);
    }
    const auto counter = engine::Image::RadialFillTriangles(square, 0.25f, engine::FillOrigin::Top,
                                                            false, engine::Color::White());
    // Counter-clockwise from the top, the same quarter lies left of the middle.
    for (const auto& v : counter) {
        EXPECT_LE(v.position.x, 50.0f + 1e-3);
    }
    // On a wide rectangle the fill covers its share of the area only at the quarters.
    const auto wide = engine::Image::RadialFillTriangles({0, 0, 200, 50}, 0.5f,
                                                         engine::FillOrigin::Top, true, {});
    EXPECT_NEAR(Area(wide), 5000.0f, 0.5f);
}

TEST(LayoutRect, AnchorsPivotAndSizeGiveTheRectanglesOfAnchoredLayouts) {
    engine::Scene scene;
    scene.RootCanvas().ReferenceWidth = 360;
    scene.RootCanvas().ReferenceHeight = 780;
    scene.SetScreenSize(1080, 2340);
    // Both axes agree here: 1080 / 360 = 3 and 2340 / 780 = 3.
    EXPECT_FLOAT_EQ(scene.RootCanvas().ScaleFactor(), 3.0f);
    Element& bar = scene.Root().AddChild("Bar");
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetAnchoredPosition({0, -24});
    bar.SetSizeDelta({-32, 14});
    // With stretched anchors the size delta is added to the parent's width: 360 - 32 = 328.
    // Vertically the anchors coincide, so 14 is the height itself.
    EXPECT_EQ(bar.Size(), (engine::Vec2{328, 14}));
    // The local rectangle is measured from the pivot at the top centre: half of 328 to the left
    // and the full height below.
    EXPECT_EQ(bar.LocalRect(), (Rect{-164, -14, 328, 14}));
    const Rect world = bar.WorldRect();
    // World values are screen pixels, three per unit: a margin of 32 / 2 = 16 units gives 48, the
    // offset of 24 gives 72, and 328 units give 984.
    EXPECT_FLOAT_EQ(world.x, 48);
    EXPECT_FLOAT_EQ(world.yMax(), 2340 - 72);
    EXPECT_FLOAT_EQ(world.width, 984);
    // The screen height is needed to turn y over: the top edge at 2268 becomes 2340 - 2268 = 72.
    const Rect screen = bar.ScreenRect(2340);
    EXPECT_FLOAT_EQ(screen.y, 72); // top-left origin
    // Setting a world position moves the pivot there.
    Element& child = bar.AddChild("Dot");
    child.SetWorldPosition({300, 1000, 0});
    EXPECT_NEAR(child.WorldPosition().x, 300, 1e-3);
    EXPECT_NEAR(child.WorldPosition().y, 1000, 1e-3);
    // Scale applies below.
    child.SetLocalScale({2, 2, 0});
    // The canvas factor 3 is multiplied by the child's own 2; a zero z scale stays zero whatever
    // lies above it.
    EXPECT_EQ(child.LossyScale().x, 6.0f);
    EXPECT_EQ(child.LossyScale().z, 0.0f);
}

TEST(HorizontalLayout, PlacesShownChildrenSideBySideAndFreezesWhenSwitchedOff) {
    engine::Scene scene;
    scene.RootCanvas().SetScaleFactor(1);
    scene.ApplyCanvas();
    Element& row = scene.Root().AddChild("Row");
    row.SetSizeDelta({320, 40});
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    group.Spacing = 10;
    group.PaddingLeft = 5;
    group.PaddingRight = 5;
    for (int i = 0; i < 3; ++i) {
        // The width of 50 is only a start value, which the group replaces with an equal share of
        // the row.
        row.AddChild("B" + std::to_string(i)).SetSizeDelta({50, 40});
    }
    scene.Assemble();
    scene.RunFrame(0.016);
    // (320 - 10 - 20) / 3 = 96.67 each.
    const float w = (320.0f - 10 - 20) / 3;
    for (int i = 0; i < 3; ++i) {
        Element& b = *row.Find("B" + std::to_string(i));
        EXPECT_NEAR(b.Size().x, w, 1e-3);
        // The rectangle is relative to the child's pivot, so adding the position gives its left
        // edge in the row. The row itself begins at -160; child 1 is expected at -155 + 106.67 =
        // -48.33.
        EXPECT_NEAR(b.LocalRect().x + b.LocalPosition().x, -160 + 5 + i * (w + 10), 1e-3);
    }
    // With the group still on, the wider row would give each child (640 - 10 - 20) / 3 = 203.33.
    // Switched off, it leaves them at 96.67.
    group.SetEnabled(false);
    row.SetSizeDelta({640, 40});
    scene.RunFrame(0.016);
    EXPECT_NEAR(row.Find("B0")->Size().x, w, 1e-3);
}

TEST(Drawing, OnlyChangedAreasAreRedrawnAndNothingWhenNothingChanged) {
    enginetest::FakeRenderer renderer(100, 100);
    engine::Scene scene;
    scene.SetScreenSize(100, 100);
    scene.RootCanvas().SetScaleFactor(1);
    scene.ApplyCanvas();
    scene.SetRenderer(&renderer);
    Element& a = scene.Root().AddChild("A");
    // A sits in the bottom left corner and B in the top right one, so their areas never touch and
    // a change to A gives no reason to redraw B.
    a.SetAnchors({0, 0}, {0, 0});
    a.SetPivot({0, 0});
    a.SetSizeDelta({10, 10});
    auto& image = a.AddComponent<engine::Image>();
    image.SetColor({1, 0, 0, 1});
    Element& b = scene.Root().AddChild("B");
    b.SetAnchors({1, 1}, {1, 1});
    b.SetPivot({1, 1});
    b.SetSizeDelta({10, 10});
    b.AddComponent<engine::Image>().SetColor({0, 0, 1, 1});
    scene.Assemble();
    scene.RunFrame(0.016);
    EXPECT_EQ(renderer.presents, 1);
    EXPECT_FALSE(scene.NeedsFrame());
    scene.RunFrame(0.016);
    EXPECT_EQ(renderer.presents, 1) << "nothing changed, nothing drawn";

    // The count runs on across frames, so only the difference tells what the next frame draws.
    const int imagesBefore = renderer.fills;
    image.SetColor({0, 1, 0, 1});
    EXPECT_TRUE(scene.NeedsFrame());
    scene.RunFrame(0.016);
    EXPECT_EQ(renderer.presents, 2);
    EXPECT_EQ(renderer.fills - imagesBefore, 1) << "only the changed image is redrawn";
    // The renderer counts y from the top, which puts A's bottom left corner at (0, 99) and B's top
    // right one at (99, 0).
    EXPECT_EQ(renderer.At(0, 99), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(renderer.At(99, 0), (std::vector<int>{0, 0, 255}));
    // Hiding erases it.
    a.SetShown(false);
    scene.RunFrame(0.016);
    // Nothing else lies under A, so the pixel falls back to black.
    EXPECT_EQ(renderer.At(0, 99), (std::vector<int>{0, 0, 0}));
}

// A frame asks about (and so lets the backend load) exactly the pictures it draws: those of
// shown elements, faded ones too, not those of hidden elements, of invisible ones or off screen.
TEST(Drawing, OnlyThePicturesAFrameDrawsAreAskedAbout) {
    enginetest::FakeRenderer renderer(100, 100);
    engine::Scene scene;
    scene.SetScreenSize(100, 100);
    scene.RootCanvas().SetScaleFactor(1);
    scene.ApplyCanvas();
    scene.SetRenderer(&renderer);
    struct Case {
        const char* name;
        engine::Color color;
        bool shown;
        engine::Vec2 anchor;
        bool drawn;
    };
    // Each case but the first changes one thing that could matter: partial alpha, the shown flag,
    // alpha zero, or the place. Anchor 3 on a screen of 100 puts the last element at 300, well
    // outside.
    const Case cases[] = {
        {"Shown", {1, 1, 1, 1}, true, {0, 0}, true},
        {"Faded", {1, 1, 1, 0.3f}, true, {0.5f, 0.5f}, true},
        {"Hidden", {1, 1, 1, 1}, false, {0, 0}, false},
        {"Invisible", {1, 1, 1, 0}, true, {0, 0}, false},
        {"OffScreen", {1, 1, 1, 1}, true, {3, 3}, false},
    };
    // Keeps the sprites in the order of the cases, so that their ids can be matched by index after
    // the frame.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const Case& c : cases) {
        Element& e = scene.Root().AddChild(c.name);
        e.SetAnchors(c.anchor, c.anchor);
        e.SetPivot({0, 0});
        e.SetSizeDelta({10, 10});
        e.SetShown(c.shown);
        auto& image = e.AddComponent<engine::Image>();
        image.SetColor(c.color);
        sprites.push_back(std::make_shared<engine::Sprite>("test", c.name, c.name));
        image.SetSprite(sprites.back());
    }
    scene.Assemble();
    scene.RunFrame(0.016);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto id = sprites[i]->Id();
        const auto count = [&](const std::vector<std::uint64_t>& ids) {
            return std::count(ids.begin(), ids.end(), id);
        };
        // Counting the ids also catches a picture drawn or asked about twice, not just one left
        // out.
        EXPECT_EQ(count(renderer.drawn), cases[i].drawn ? 1 : 0) << cases[i].name;
        EXPECT_EQ(count(renderer.asked), cases[i].drawn ? 1 : 0) << cases[i].name;
    }
}

TEST(TextLabel, VerticalTabBreaksTheLineAndSizeFollowsTheCanvas) {
    enginetest::FakeRenderer renderer(1080, 2340);
    engine::Scene scene;
    scene.SetScreenSize(1080, 2340);
    scene.RootCanvas().SetScaleFactor(3);
    scene.ApplyCanvas();
    scene.SetRenderer(&renderer);
    auto& text = scene.Root().AddChild("Label").AddComponent<engine::Text>();
    text.SetText("Овен\vТелец");
    text.SetFontSize(14);
    text.SetBold(true);
    text.SetAlignment(engine::TextAnchor::MiddleRight);
    scene.Assemble();
    scene.RunFrame(0.016);
    ASSERT_EQ(renderer.texts.size(), 1u);
    // The label turns the vertical tab into a line feed before the text reaches the renderer.
    EXPECT_EQ(renderer.texts[0], "Овен\nТелец");
    // 14 units at a canvas factor of 3 are 42 pixels.
    EXPECT_FLOAT_EQ(renderer.lastStyle.pixelSize, 42.0f);
    EXPECT_TRUE(renderer.lastStyle.bold);
    EXPECT_EQ(renderer.lastStyle.horizontal, engine::HorizontalAlign::Right);
    EXPECT_EQ(renderer.lastStyle.vertical, engine::VerticalAlign::Middle);
}

TEST(Particles, PlayEmitsStopEndsEmittingAndTheLoopRestsOnceTheyAreGone) {
    enginetest::FakeRenderer renderer(200, 200);
    engine::Scene scene;
    scene.SetScreenSize(200, 200);
    scene.SetRenderer(&renderer);
    auto& hearts = scene.Root().AddChild("Hearts").AddComponent<engine::ParticleEffect>();
    hearts.Rate = 30;
    hearts.Lifetime = 0.5f;
    scene.Assemble();
    scene.RunFrame(0.016);
    // The effect does not start by itself; until Play it leaves the scene at rest.
    EXPECT_FALSE(hearts.IsPlaying());
    EXPECT_FALSE(scene.NeedsFrame());
    hearts.Play();
    for (int i = 0; i < 10; ++i) {
        scene.RunFrame(1.0 / 60);
    }
    EXPECT_TRUE(hearts.IsPlaying());
    EXPECT_GT(hearts.ParticleCount(), 0u);
    EXPECT_GT(renderer.triangles, 0u);
    hearts.Stop();
    EXPECT_FALSE(hearts.IsPlaying());
    // Stop ends only the emitting. Particles already out live on, so frames are still needed
    // although IsPlaying is false.
    EXPECT_TRUE(scene.NeedsFrame()) << "particles in flight";
    // 40 frames are about 0.67 s, longer than the lifetime of 0.5 s, so even the last particle
    // emitted before Stop has gone.
    for (int i = 0; i < 40; ++i) {
        scene.RunFrame(1.0 / 60);
    }
    EXPECT_EQ(hearts.ParticleCount(), 0u);
    scene.RunFrame(1.0 / 60);
    EXPECT_FALSE(scene.NeedsFrame());
}

TEST(SliderWidget, ValueIsClampedAndFillsItsShare) {
    engine::Scene scene;
    auto& slider = scene.Root().AddChild("Bar").AddComponent<engine::Slider>();
    slider.SetMaxValue(100);
    // The maximum is set first because each value is clamped as it is set: 150 becomes 100 and -3
    // becomes 0.
    slider.SetValue(150);
    EXPECT_EQ(slider.Value(), 100);
    slider.SetValue(-3);
    EXPECT_EQ(slider.Value(), 0);
    slider.SetValue(25);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
}

} // namespace
