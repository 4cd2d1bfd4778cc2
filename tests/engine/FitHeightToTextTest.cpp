#include "engine/FitHeightToText.h"

#include "FakeRenderer.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

namespace {

// The fake measures half an em per character and 1.2 em per line (the engine's estimate).
TEST(FitHeightToText, TheCardIsAsTallAsItsTextWithinItsBounds) {
    engine::Scene scene;
    scene.RootCanvas().ReferenceWidth = 100;
    scene.RootCanvas().ReferenceHeight = 400;
    scene.SetScreenSize(200, 800);
    scene.RootCanvas().SetScaleFactor(2); // two pixels per unit
    scene.ApplyCanvas();
    enginetest::FakeRenderer renderer(200, 800);
    scene.SetRenderer(&renderer);
    auto& card = scene.Root().AddChild("Card");
    card.SetAnchors({0.5f, 1}, {0.5f, 1});
    card.SetPivot({0.5f, 1});
    card.SetSizeDelta({100, 50});
    auto& fit = card.AddComponent<engine::FitHeightToText>("Label");
    fit.Padding = 10;
    fit.MinHeight = 30;
    fit.MaxHeight = 200;
    auto& labelElement = card.AddChild("Label");
    labelElement.SetAnchors({0, 0}, {1, 1});
    labelElement.SetSizeDelta({0, 0});
    auto& label = labelElement.AddComponent<engine::Text>();
    label.SetFontSize(10); // 20 px: 10 px per character, 24 px per line; 20 characters a line
    scene.Assemble();

    struct Case {
        int characters;
        float height;
    };
    for (const Case c : {Case{0, 30}, Case{20, 30}, Case{200, 130}, Case{2000, 200}}) {
        label.SetText(std::string(static_cast<std::size_t>(c.characters), 'x'));
        scene.RunFrame(1.0 / 60);
        // 200 characters: ten lines of 24 px = 120 units; plus padding.
        EXPECT_FLOAT_EQ(card.Size().y, c.height) << c.characters << " characters";
    }
    const float top = card.WorldRect().yMax();
    label.SetText(std::string(60, 'x'));
    scene.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(card.WorldRect().yMax(), top) << "it grows from its top edge";
}

} // namespace
