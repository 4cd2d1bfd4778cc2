/*
 * Plays short scripts of taps, keys and typing against a page laid out from text, and checks which
 * handlers run, in which order and with which argument. The fixture loads the layout, binds the
 * handlers by name and assembles the scene; each script is then parsed and run against that scene,
 * and the handlers append to one shared list that the tests compare. Other tests read the scene
 * dump, the key names and the problems reported by the handler registry.
 */
#include "FakeRenderer.h"
#include "engine/Button.h"
#include "engine/HandlerRegistry.h"
#include "engine/Image.h"
#include "engine/KeyBinding.h"
#include "engine/Keys.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/Script.h"
#include "engine/Text.h"
#include "engine/TextField.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Two pages of buttons laid out from text: the handler names, arguments and keys as authored.
constexpr const char* Layout = R"({
  "root": {"name": "Page", "rect": {"anchors": "stretch"}, "children": [
    {"name": "Theme1", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
      "size": [20, 10]},
     "widgets": [{"kind": "image"}, {"kind": "button", "onClick": ["SetTheme", "Log"], "arg": 1}]},
    {"name": "Theme2", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
      "position": [30, 0], "size": [20, 10]},
     "widgets": [{"kind": "image"}, {"kind": "button", "onClick": "SetTheme", "arg": 2}]},
    {"name": "Locked", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
      "position": [60, 0], "size": [20, 10]},
     "widgets": [{"kind": "image"},
                 {"kind": "button", "onClick": "SetTheme", "arg": 3, "interactable": false}]},
    {"name": "Back", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
      "size": [20, 10]},
     "widgets": [{"kind": "image"}, {"kind": "button", "onClick": "Back", "keys": ["Escape"]}]},
    {"name": "Name", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
      "position": [40, 0], "size": [50, 10]},
     "widgets": [{"kind": "text"}, {"kind": "textField", "placeholder": "Имя", "maxLength": 4}]},
    {"name": "Popup", "shown": false, "rect": {"anchors": "stretch"}, "children": [
      {"name": "Close", "rect": {"size": [20, 10]},
       "widgets": [{"kind": "image"},
                   {"kind": "button", "onClick": "ClosePopup", "keys": ["Escape"]}]}]}
  ]}
})";

// With a 100 x 200 screen and a scale factor of 1, one layout unit is one pixel. The handlers
// capture this, so a Screen must not be copied or moved after it is built; the tests keep it as a
// local.
struct Screen {
    // The scene is given a pointer to the renderer, so the renderer is declared first and is
    // destroyed after the scene.
    enginetest::FakeRenderer renderer{100, 200};
    engine::Scene scene;
    std::vector<std::string> calls;
    engine::Element* page = nullptr;
    std::vector<std::string> problems;

    Screen() {
        scene.SetScreenSize(100, 200);
        scene.RootCanvas().SetScaleFactor(1);
        scene.ApplyCanvas();
        scene.SetRenderer(&renderer);
        auto layout = engine::LayoutLoader().LoadText(Layout, "test");
        // The ASSERT macros of GoogleTest need a function that returns void, which a constructor
        // is not, so this is an EXPECT.
        EXPECT_TRUE(layout) << layout.ErrorMessage();
        // The scene takes over the tree here; page is only a pointer into it and is valid as long
        // as the scene keeps the element.
        page = &scene.Root().AddChild(std::move(layout->root));
        // The registry ends with this constructor while the handlers run much later, so binding
        // must not leave buttons pointing into it.
        engine::HandlerRegistry handlers;
        // The argument arrives as text although the layout gives a number: "arg": 1 is logged as
        // "theme 1".
        handlers.AddWithArg("SetTheme",
                            [this](const std::string& arg) { calls.push_back("theme " + arg); });
        handlers.Add("Log", [this] { calls.push_back("log"); });
        handlers.Add("Back", [this] { calls.push_back("back"); });
        handlers.Add("ClosePopup", [this] { calls.push_back("close"); });
        problems = engine::BindHandlers(*page, handlers);
        scene.Assemble();
    }
    // A script that does not parse is returned as an error before any of it is played. The runner
    // gets a callback to advance the scene by one frame of 1/60 s, so input is handled by the
    // normal frame loop.
    engine::Result<bool> Run(const std::string& text) {
        auto parsed = engine::ParseScript(text);
        if (!parsed) {
            return engine::Error{parsed.ErrorMessage()};
        }
        engine::ScriptRunner runner(scene, [this] { scene.RunFrame(1.0 / 60); });
        return runner.Run(*parsed);
    }
};

TEST(TapButton, FindsTheOneShownButtonByHandlerAndArgument) {
    Screen s;
    EXPECT_TRUE(s.problems.empty());
    // SetTheme is bound to several buttons, so the argument 2 picks one. Log belongs to Theme1
    // alone, but the tap clicks the button itself, so both of its handlers run in authored order:
    // "theme 1", then "log".
    ASSERT_TRUE(s.Run("tap-button SetTheme 2\ntap-button Log\ntap-button Back\n"));
    EXPECT_EQ(s.calls, (std::vector<std::string>{"theme 2", "theme 1", "log", "back"}));

    struct Case {
        const char* script;
        const char* expected;
    };
    // Locked is not interactable, so it is missing from the two matches for SetTheme and is not
    // found by its argument 3. Close sits in a popup that is not shown.
    for (const Case& c : {
             Case{"frames 1\ntap-button SetTheme",
                  "line 2: 2 shown buttons are bound to \"SetTheme\": Page/Theme1, Page/Theme2"},
             Case{"tap-button SetTheme 3",
                  "line 1: no shown, interactable button is bound to \"SetTheme\" with argument "
                  "\"3\""},
             Case{"tap-button ClosePopup", "line 1: no shown, interactable button is bound to"},
             Case{"tap-button Nothing", "line 1: no shown, interactable button is bound to"},
         }) {
        const auto run = s.Run(c.script);
        ASSERT_FALSE(run) << c.script;
        // Searching backwards from position 0 can only match at the very start, so each expected
        // text is a prefix and the rest of the message is left open.
        EXPECT_EQ(run.ErrorMessage().rfind(c.expected, 0), 0u) << run.ErrorMessage();
    }
}

TEST(TapButton, ACoveredButtonIsAnErrorNamingWhatCoversIt) {
    Screen s;
    // Added after the layout's own children and stretched over the whole page, so its image lies
    // above every button.
    engine::Element& cover = s.page->AddChild("Cover");
    cover.SetAnchors({0, 0}, {1, 1});
    cover.SetSizeDelta({0, 0});
    cover.AddComponent<engine::Image>();
    const auto run = s.Run("tap-button Back");
    ASSERT_FALSE(run);
    EXPECT_NE(run.ErrorMessage().find("covered by Page/Cover"), std::string::npos)
        << run.ErrorMessage();
    EXPECT_TRUE(s.calls.empty());
}

TEST(Keys, TheTopmostShownTakerGetsTheKey) {
    Screen s;
    auto& binding = s.page->AddComponent<engine::KeyBinding>();
    binding.Bind("Left", [&s] { s.calls.push_back("left"); });
    // Escape reaches Back because the popup is still hidden. Nobody takes Page Up, and that is no
    // error: the script succeeds and the list stays at two entries.
    ASSERT_TRUE(s.Run("key Escape\nkey Left\nkey Page Up\n"));
    EXPECT_EQ(s.calls, (std::vector<std::string>{"back", "left"}));

    // The popup is drawn after the page's back button, so its close button takes Escape.
    s.calls.clear();
    s.page->Find("Popup")->SetShown(true);
    ASSERT_TRUE(s.Run("key Escape"));
    EXPECT_EQ(s.calls, (std::vector<std::string>{"close"}));
    // A button that is not interactable does not take its key.
    s.page->Find("Popup/Close")->GetComponent<engine::Button>()->SetInteractable(false);
    s.calls.clear();
    // The key passes on to the page's Back button instead of stopping at the disabled one.
    ASSERT_TRUE(s.Run("key Escape"));
    EXPECT_EQ(s.calls, (std::vector<std::string>{"back"}));
}

TEST(Keys, NamesFollowSdlSpelling) {
    for (const char* good : {"Left", "Page Up", "Page Down", "Escape", "Return", "A", "7", "F12"}) {
        EXPECT_TRUE(engine::IsKeyName(good)) << good;
    }
    // Matching is exact: case and spaces count, and F0 and F13 lie outside the accepted function
    // keys.
    for (const char* bad : {"left", "PageUp", "Esc", "F13", "F0", "a", ""}) {
        EXPECT_FALSE(engine::IsKeyName(bad)) << bad;
    }
    // A bad key name is already caught by parsing, and script lines count from 1.
    const auto parsed = engine::ParseScript("frames 1\nkey Pgup\n");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.ErrorMessage().rfind("line 2: key takes a key name", 0), 0u);
    // Spaces around a key name are trimmed while the one inside it stays.
    const auto page = engine::ParseScript("key   Page Down  \ntype Привет мир\n");
    ASSERT_TRUE(page) << page.ErrorMessage();
    EXPECT_EQ((*page)[0].argument, "Page Down");
    EXPECT_EQ((*page)[1].argument, "Привет мир");
}

TEST(TextFieldInput, TypingGoesToTheTappedFieldOnly) {
    Screen s;
    auto* field = s.page->Find("Name")->GetComponent<engine::TextField>();
    auto* label = s.page->Find("Name")->GetComponent<engine::Text>();
    std::vector<std::string> submitted;
    field->AddSubmitListener([&](const std::string& v) { submitted.push_back(v); });
    // While the value is empty, the text widget on the same element shows the placeholder.
    EXPECT_EQ(label->GetText(), "Имя");
    ASSERT_TRUE(s.Run("type ignored"));
    EXPECT_EQ(field->Value(), "") << "no field is focused yet";

    // The limit of 4 counts characters, not UTF-8 bytes: "Лу" and "на!!" stop at "Луна", which is
    // eight bytes, and Backspace then removes the whole last letter. Return submits the value but
    // leaves the field focused.
    ASSERT_TRUE(s.Run("tap-element Page/Name\ntype Лу\ntype на!!\nkey Backspace\nkey Return\n"));
    EXPECT_EQ(field->Value(), "Лун") << "four characters at most, then one removed";
    EXPECT_EQ(label->GetText(), "Лун");
    EXPECT_EQ(submitted, (std::vector<std::string>{"Лун"}));
    EXPECT_TRUE(field->Focused());

    // The field spans x from 40 to 90, so a tap at x 5 misses it and the typing that follows does
    // not reach it.
    ASSERT_TRUE(s.Run("tap 5 195\ntype x"));
    EXPECT_FALSE(field->Focused()) << "a tap elsewhere clears the focus";
    EXPECT_EQ(field->Value(), "Лун");
}

TEST(Dump, ButtonsListHandlersArgumentAndWhetherATapWouldClick) {
    Screen s;
    s.scene.RunFrame(1.0 / 60);
    const auto dump = engine::DumpScene(s.scene);
    // An unknown path records a failure and gives a null value, whose fields then read as null, so
    // the remaining checks still run.
    auto find = [&](const std::string& path) {
        for (const auto& e : dump["elements"]) {
            if (e["path"] == path) {
                return e;
            }
        }
        ADD_FAILURE() << path;
        return nlohmann::json();
    };
    EXPECT_EQ(find("Page/Theme1")["handlers"], nlohmann::json({"SetTheme", "Log"}));
    EXPECT_EQ(find("Page/Theme1")["arg"], 1);
    EXPECT_EQ(find("Page/Theme1")["interactable"], true);
    EXPECT_EQ(find("Page/Locked")["interactable"], false);
    EXPECT_TRUE(find("Page/Back")["arg"].is_null());
    EXPECT_EQ(find("Page/Back")["keys"], nlohmann::json({"Escape"}));
    // Close is interactable as authored; the hidden popup around it makes the dump say false.
    EXPECT_EQ(find("Page/Popup/Close")["interactable"], false) << "hidden";
    EXPECT_EQ(find("Page/Name")["focused"], false);
}

TEST(HandlerRegistry, ANameTwiceAndAMissingArgumentAreReported) {
    engine::HandlerRegistry handlers;
    EXPECT_TRUE(handlers.Add("Back", [] {}));
    // Both a name already taken and an empty function make Add return false, and each leaves one
    // line in Problems().
    EXPECT_FALSE(handlers.Add("Back", [] {}));
    EXPECT_FALSE(handlers.Add("Empty", {}));
    ASSERT_EQ(handlers.Problems().size(), 2u);
    EXPECT_EQ(handlers.Problems()[0], "handler \"Back\" is registered twice");
    handlers.AddWithArg("SetTheme", [](const std::string&) {});

    auto layout = engine::LayoutLoader().LoadText(
        R"({"root": {"name": "P", "children": [
            {"name": "A", "widgets": [{"kind": "button", "onClick": ["SetTheme", "Nope"]}]}]}})",
        "test");
    ASSERT_TRUE(layout) << layout.ErrorMessage();
    // Binding goes on after a bad name, so one call reports both, in the order in which the button
    // lists them.
    const auto problems = engine::BindHandlers(*layout->root, handlers);
    EXPECT_EQ(problems,
              (std::vector<std::string>{"P/A: handler \"SetTheme\" needs an argument (\"arg\")",
                                        "P/A: unknown handler \"Nope\""}));
    // A whole number such as 1 is accepted as an argument, but a fraction fails the load.
    const auto bad = engine::LayoutLoader().LoadText(
        R"({"root": {"name": "P", "widgets": [{"kind": "button", "arg": 1.5}]}})", "test");
    EXPECT_FALSE(bad);
}

} // namespace
