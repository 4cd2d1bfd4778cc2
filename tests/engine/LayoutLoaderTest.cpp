/*
 * Loads layouts from JSON and checks the outcomes a caller has to handle: a built element tree,
 * warnings that do not stop the load, and an error on one line. Handlers are bound in a separate
 * step, by name, and names without a handler come back as a list of problems. The tree belongs to
 * the loaded layout until its root is moved into a scene. Widget kinds supplied by an application
 * and loading by name through Resources are covered too.
 */
#include "engine/LayoutLoader.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The tests load this with a loader that has no resources, so the sprite in Next cannot be found
// and causes the single warning they expect. List names its child Content as the part to scroll.
const char* Page = R"({
  "canvas": {"referenceWidth": 360, "referenceHeight": 780},
  "root": {
    "name": "Page",
    "rect": {"anchors": "stretch"},
    "children": [
      {"name": "Title", "shown": false,
       "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "position": [0, -24], "size": [-32, 40]},
       "widgets": [{"kind": "text", "text": "Гороскоп", "fontSize": 20, "bold": true,
                    "color": "#ff000080", "alignment": "middleCenter", "role": 3, "caption": "title"}]},
      {"name": "Next", "widgets": [{"kind": "image", "atlas": "none", "sprite": "arrow", "color": [0, 1, 0]},
                                   {"kind": "button", "onClick": ["OnNext", "OnAny"]}]},
      {"name": "List", "widgets": [{"kind": "scrollView", "content": "Content", "inertia": false,
                                    "onEndDrag": "OnEnd"}],
       "children": [{"name": "Content"}]}
    ]
  }
})";

TEST(LayoutLoader, BuildsElementsWidgetsAndBindsHandlersByName) {
    engine::LayoutLoader loader;
    auto layout = loader.LoadText(Page, "page.json");
    ASSERT_TRUE(layout) << layout.ErrorMessage();
    ASSERT_TRUE(layout->canvas);
    EXPECT_EQ(layout->canvas->referenceHeight, 780);
    ASSERT_EQ(layout->warnings.size(), 1u); // the sprite no atlas holds
    EXPECT_NE(layout->warnings[0].find("Page/Next"), std::string::npos);

    engine::Scene scene;
    // The scene owns the tree from here on and layout->root has been moved from, so the elements
    // are reached through page.
    engine::Element& page = scene.Root().AddChild(std::move(layout->root));
    // Find takes a path below the element it is called on, without that element's own name;
    // messages include it. The same button is "Next" here and "Page/Next" in the warning.
    engine::Element* title = page.Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->ShownSelf());
    EXPECT_EQ(title->AnchoredPosition(), (engine::Vec2{0, -24}));
    auto* text = title->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Гороскоп");
    EXPECT_TRUE(text->Bold());
    EXPECT_EQ(text->Role(), 3);
    EXPECT_EQ(text->CaptionKey(), "title");
    // The last two hex digits of the colour are its alpha: 80 is 128, hence 128 / 255.
    EXPECT_NEAR(text->GetColor().a, 128 / 255.0f, 1e-6);
    auto* image = page.Find("Next")->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // The warning does not cost the widget: the image exists without a sprite and still takes its
    // colour, where a list of three numbers leaves alpha at 1.
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetColor(), (engine::Color{0, 1, 0, 1}));
    auto* scroll = page.Find("List")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->Content(), page.Find("List/Content"));
    EXPECT_FALSE(scroll->Inertia());

    std::vector<std::string> calls;
    // The scroll view's onEndDrag is looked up among the same names as onClick, so without OnEnd
    // the problem list would not be empty.
    const auto problems = engine::BindHandlers(page, {{"OnNext", [&] { calls.push_back("next"); }},
                                                      {"OnAny", [&] { calls.push_back("any"); }},
                                                      {"OnEnd", [&] { calls.push_back("end"); }}});
    EXPECT_TRUE(problems.empty());
    scene.Assemble();
    // One click runs both handlers, in the order of the authored list.
    page.Find("Next")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "any"}));
}

TEST(LayoutLoader, UnknownHandlerNamesAreReportedWithTheElementPath) {
    engine::LayoutLoader loader;
    auto layout = loader.LoadText(Page, "page.json");
    ASSERT_TRUE(layout);
    // Binding also works on a tree that is not in a scene yet. Only OnNext is known, so the other
    // two names are reported in tree order, Next before List.
    const auto problems = engine::BindHandlers(*layout->root, {{"OnNext", [] {}}});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "Page/Next: unknown handler \"OnAny\"");
    EXPECT_EQ(problems[1], "Page/List: unknown handler \"OnEnd\"");
}

TEST(LayoutLoader, BadFilesGiveOneClearLine) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected text is a fragment to be found anywhere in the message. Errors inside a widget
    // carry the element path and the kind, as in "P/T (text)". For the numeric scroll content only
    // the file prefix is fixed, so that row demands an error but not its wording.
    const Case cases[] = {
        {"{", "x.json: not valid JSON"},
        {R"({"root": []})", "a layout is an object with a \"root\""},
        {R"({"root": {"name": "P", "widgets": [{"kind": "sparkles"}]}})",
         "P (sparkles): unknown widget kind"},
        {R"({"root": {"name": "P", "children": [{"name": "T", "widgets": [{"kind": "text", "fontSize": "big"}]}]}})",
         "P/T (text): \"fontSize\" must be a number"},
        {R"({"root": {"name": "P", "rect": {"size": [1]}}})",
         "\"size\" must be a list of 2 numbers"},
        {R"({"root": {"name": "P", "colour": 1}})", "P: unknown field \"colour\""},
        {R"({"root": {"name": "P", "children": [{"shown": true}]}})",
         "every child needs a \"name\""},
        {R"({"root": {"name": "P", "widgets": [{"kind": "scrollView", "content": "Missing"}]}})",
         "scroll view content \"Missing\" is not a child"},
        {R"({"root": {"name": "P", "widgets": [{"kind": "image", "color": "red"}]}})",
         "\"color\" must be"},
        {R"({"root": {"name": "P", "widgets": [{"kind": "scrollView", "content": 5}]}})",
         "x.json: "},
        {R"({"root": {"name": "P", "widgets": [{"kind": 7}]}})", "every widget needs a \"kind\""},
        {R"({"root": {"name": "P", "rect": {"anchors": "fill"}}})", "\"anchors\" knows only"},
    };
    // One loader serves every case, so a failed load must not affect the next.
    engine::LayoutLoader loader;
    for (const Case& c : cases) {
        auto layout = loader.LoadText(c.json, "x.json");
        ASSERT_FALSE(layout) << c.json;
        EXPECT_NE(layout.ErrorMessage().find(c.expected), std::string::npos)
            << layout.ErrorMessage() << " / expected: " << c.expected;
        EXPECT_EQ(layout.ErrorMessage().find('\n'), std::string::npos);
    }
}

TEST(LayoutLoader, AppFactoriesBuildKindsTheEngineDoesNotKnow) {
    struct Marker : engine::Component {
        std::string code;
    };
    engine::LayoutLoader loader;
    // The string a factory returns is its error text, and an empty one means success. The field is
    // checked before the component is added, so a refused widget leaves nothing on the element.
    loader.AddFactory("themeObject",
                      [](engine::Element& e, const nlohmann::json& w) -> std::string {
                          if (!w.contains("spriteCode")) {
                              // Only the bare reason is given here; the loader puts the file,
                              // element path and kind in front, which makes "f: P (themeObject):
                              // ..." in the last check.
                              return "\"spriteCode\" is required";
                          }
                          e.AddComponent<Marker>().code = w["spriteCode"].get<std::string>();
                          return {};
                      });
    auto ok = loader.LoadText(
        R"({"root": {"name": "P", "widgets": [{"kind": "themeObject", "spriteCode": "daybutt"}]}})",
        "f");
    ASSERT_TRUE(ok) << ok.ErrorMessage();
    EXPECT_EQ(ok->root->GetComponent<Marker>()->code, "daybutt");
    auto bad =
        loader.LoadText(R"({"root": {"name": "P", "widgets": [{"kind": "themeObject"}]}})", "f");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.ErrorMessage(), "f: P (themeObject): \"spriteCode\" is required");
}

TEST(LayoutLoader, TheDemoLayoutLoadsAndAMissingLayoutIsAnError) {
    // The loader is given a pointer to the resources, so they are declared first and outlive it.
    // Load takes a layout's name and finds it there, while LoadText is handed the JSON itself.
    engine::Resources resources({SELVANOR_SOURCE_RESOURCES});
    engine::LayoutLoader loader(&resources);
    auto demo = loader.Load("demo");
    ASSERT_TRUE(demo) << demo.ErrorMessage();
    EXPECT_NE(demo->root->Find("List/Content"), nullptr);
    auto missing = loader.Load("NoSuchPage");
    ASSERT_FALSE(missing);
    // The message has to name the layout that was asked for, so a mistyped name can be spotted
    // from the error alone.
    EXPECT_NE(missing.ErrorMessage().find("NoSuchPage"), std::string::npos);
}

} // namespace
