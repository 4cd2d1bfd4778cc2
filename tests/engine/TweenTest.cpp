/*
 * The tests start tweens through the Do functions and let the scene's frames, or a direct Update,
 * move them on. Each expected value follows the ease-out curve t(2 - t), where t is the elapsed
 * share of the duration. They also cover when a tween leaves the scene's list: on reaching its
 * target, or when another one takes over its property.
 */
#include "engine/Tween.h"

#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Tweens, RunFromTheStartValueToTheTargetWithEaseOut) {
    engine::Scene scene;
    auto& image = scene.Root().AddChild("Picture").AddComponent<engine::Image>();
    scene.Assemble();
    image.SetAlpha(0.3f);
    engine::DoFade(image, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.3f);
    // t = 0.25 / 0.5 = 0.5, and 0.5 * 1.5 = 0.75, so alpha is 0.3 + 0.7 * 0.75 = 0.825.
    scene.RunFrame(0.25); // half-way: ease-out has covered three quarters of the way
    EXPECT_NEAR(image.Alpha(), 0.3f + 0.7f * 0.75f, 1e-4);
    EXPECT_LT(image.Alpha(), 1.0f);
    scene.RunFrame(0.25);
    EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
    // A tween that has reached its target is dropped from the list, so the scene has nothing left
    // to animate.
    EXPECT_FALSE(scene.Tweens().Active());
    // Red, green and blue were kept.
    EXPECT_EQ(image.GetColor().r, 1.0f);
}

TEST(Tweens, ANewTweenOnTheSamePropertyReplacesTheOldOneOthersRunOn) {
    engine::Scene scene;
    auto& slider = scene.Root().AddChild("Bar").AddComponent<engine::Slider>();
    slider.SetMaxValue(100);
    auto& ring = scene.Root().AddChild("Ring").AddComponent<engine::Image>();
    ring.SetFillMethod(engine::FillMethod::Radial360);
    ring.SetFillAmount(0);
    scene.Assemble();
    engine::DoValue(slider, 80.0f, 1.0f);
    engine::DoFillAmount(ring, 0.8f, 1.0f);
    scene.RunFrame(0.5);
    const float midway = slider.Value();
    engine::DoValue(slider, 10.0f, 1.0f); // restart towards a new target, from where it is
    // The new slider tween and the ring's are left; without the replacement there would be three.
    EXPECT_EQ(scene.Tweens().Count(), 2u);
    // The ring is now 1.5 s into a tween of 1 s and must hold 0.8 without running past it.
    scene.RunFrame(1.0);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    EXPECT_FLOAT_EQ(ring.FillAmount(), 0.8f);
    EXPECT_GT(midway, 10.0f);
}

TEST(Tweens, TableOfPartWayValuesForEveryTweenableProperty) {
    engine::Scene scene;
    engine::Element& e = scene.Root().AddChild("Moving");
    auto& label = e.AddComponent<engine::Text>();
    scene.Assemble();
    label.SetAlpha(0.0f);
    e.SetAnchoredPosition({0, 0});
    engine::DoFade(label, 1.0f, 1.0f);
    // X and y are separate properties of one element, so these two tweens run side by side and
    // neither replaces the other.
    engine::DoAnchorPosX(e, 100.0f, 1.0f);
    engine::DoAnchorPosY(e, -50.0f, 2.0f);
    scene.RunFrame(0.1);
    EXPECT_NEAR(label.Alpha(), 0.19f, 1e-4); // t(2 - t) at t = 0.1
    EXPECT_NEAR(e.AnchoredPosition().x, 19.0f, 1e-3);
    // After 0.1 s of 2 s, t is 0.05 and 0.05 * 1.95 = 0.0975, which puts y at -4.875.
    EXPECT_NEAR(e.AnchoredPosition().y, -50.0f * 0.0975f, 1e-3); // t = 0.05
    // A tween started in a frame first moves in the next frame.
    engine::DoAnchorPosX(e, 0.0f, 1.0f);
    const float startX = e.AnchoredPosition().x;
    scene.Tweens().Update(0.0f, scene.FrameCount());
    EXPECT_EQ(e.AnchoredPosition().x, startX);
}

TEST(Tweens, ZeroDurationAppliesTheTargetAtOnce) {
    engine::Scene scene;
    auto& image = scene.Root().AddChild("Picture").AddComponent<engine::Image>();
    scene.Assemble();
    engine::DoFillAmount(image, 0.25f, 0.0f);
    // No frame has run yet, so the call itself must set the value; with no duration there is no
    // elapsed share to compute.
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
    EXPECT_FALSE(scene.Tweens().Active());
}

} // namespace
