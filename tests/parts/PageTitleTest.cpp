/*
 * Checks that the window title is the app's name, followed by the current page's caption when the
 * current language has one.
 */
#include "navigation/PageTitle.h"

#include "engine/Scene.h"
#include "navigation/PageState.h"
#include "navigation/PageStateMachine.h"
#include "services/LocalizationService.h"

#include <gtest/gtest.h>

namespace {

using namespace selvanor;

TEST(PageTitle, TheWindowTitleNamesThePageShownInTheCurrentLanguage) {
    engine::Scene scene;
    LocalizationService localization;
    // The caption's key is "title." followed by the page element's name, so renaming the element
    // would lose its caption.
    localization.AddLanguage("Russian",
                             {{"app.name", "Selvanor"}, {"title.MoonPage", "Лунный календарь"}});
    localization.AddLanguage("English",
                             {{"app.name", "Selvanor"}, {"title.MoonPage", "Moon calendar"}});
    auto& machine = scene.Root().AddComponent<PageStateMachine>();
    auto& moon = scene.Root().AddChild("MoonPage").AddComponent<SharePageState>();
    auto& bare = scene.Root().AddChild("Untitled").AddComponent<SharePageState>();
    scene.Root().AddComponent<PageTitle>(machine, localization);
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(scene.Title(), "Selvanor");

    machine.Initialize(&moon);
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(scene.Title(), "Selvanor — Лунный календарь");
    localization.SetLanguage("English");
    // The title catches up when a frame runs, so a frame follows each change.
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(scene.Title(), "Selvanor — Moon calendar");
    // A page without a title caption leaves the app's name alone.
    machine.ChangeState(&bare);
    // Only the machine's pointer moved and no page was opened, so the title follows the current
    // state, not what is visible.
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(scene.Title(), "Selvanor");
}

} // namespace
