/*
 * Checks what the start-up controller does in the first frame and what happens once onboarding
 * ends. Each test builds a SceneFixture from SceneOptions, runs frames, then reads page
 * visibility, the state machine, the frame rate and the recorded analytics. The first two tests
 * repeat their checks for several authored visibilities, because the outcome has to depend on the
 * first-launch flag and not on which pages the scene was saved with.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

// How the scene authored the pages before the start step.
struct Authored {
    bool main, onboarding, theme;
};

std::string Name(const Authored& a) {
    return std::string("main ") + (a.main ? "shown" : "hidden") + ", onboarding " +
           (a.onboarding ? "shown" : "hidden") + ", theme page " + (a.theme ? "shown" : "hidden");
}

// Between them the rows show and hide each page at least once; onboarding and the theme page share
// the same value in every row.
const Authored AuthoredCases[] = {
    {false, false, false},
    {true, false, false},
    {false, true, true},
    {true, true, true},
};

TEST(PagesControllerStart, FirstLaunchShowsOnlyTheOnboardingPage) {
    for (const auto& a : AuthoredCases) {
        SCOPED_TRACE(Name(a));
        SceneOptions options;
        options.FirstLoad = true;
        options.MainShown = a.main;
        options.OnboardingShown = a.onboarding;
        options.ThemePageShown = a.theme;
        SceneFixture f(options);
        // Set to 30 first, so that reading 60 after the frame proves the start step changed it.
        f.scene.SetTargetFrameRate(30);
        f.Frame();

        EXPECT_TRUE(f.onboardingElement->ShownSelf());
        EXPECT_FALSE(f.mainElement->ShownSelf());
        EXPECT_FALSE(f.themeElement->ShownSelf());
        EXPECT_EQ(f.machine->CurrentPageState, nullptr);
        EXPECT_EQ(f.machine->PreviousPageState, nullptr);
        EXPECT_EQ(f.scene.TargetFrameRate(), 60);
        // Hidden directly: no state's own steps ran.
        EXPECT_EQ(f.themeState->Closes, 0);
        EXPECT_EQ(f.onboardingState->Closes, 0);
        EXPECT_EQ(f.onboardingState->Opens, 0);
        EXPECT_TRUE(f.sink.Events.empty());
    }
}

TEST(PagesControllerStart, LaterLaunchOpensTheMainPage) {
    for (const auto& a : AuthoredCases) {
        SCOPED_TRACE(Name(a));
        SceneOptions options;
        options.MainShown = a.main;
        options.OnboardingShown = a.onboarding;
        options.ThemePageShown = a.theme;
        SceneFixture f(options);
        f.scene.SetTargetFrameRate(30);
        f.Frame();

        EXPECT_TRUE(f.mainElement->ShownSelf());
        EXPECT_FALSE(f.onboardingElement->ShownSelf());
        EXPECT_FALSE(f.themeElement->ShownSelf());
        EXPECT_EQ(f.machine->CurrentPageState, f.mainState);
        EXPECT_EQ(f.machine->PreviousPageState, nullptr);
        EXPECT_EQ(f.scene.TargetFrameRate(), 60);
        EXPECT_EQ(f.themeState->Closes, 0);
        EXPECT_EQ(f.onboardingState->Closes, 0);

        // These texts follow from the fixture's defaults: a birthday of 5 March gives Pisces, and
        // the clock stands on 1 January 2027.
        EXPECT_EQ(f.zodiacName->GetText(), "Рыбы");
        EXPECT_EQ(f.forecastDate->GetText(), "1 января");
        EXPECT_EQ(f.description->GetText(),
                  ForecastTag(ZodiacEnum::Pisces, MonthsEnum::January, 1));
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
        EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_today});

        // The start step runs once: later frames change nothing.
        f.Frames(3);
        EXPECT_EQ(f.sink.Events.size(), 1u);
        EXPECT_TRUE(f.mainElement->ShownSelf());
    }
}

TEST(PagesControllerStart, FinishingOnboardingOpensTheMainPage) {
    SceneOptions options;
    options.FirstLoad = true;
    SceneFixture f(options);
    f.Frame();
    ASSERT_TRUE(f.onboardingElement->ShownSelf());

    // The end of onboarding is played by hand: the flag is cleared and the page hidden before
    // InitializeMainPage is called, since the start step already ran in the frame above.
    f.dataManager.SetIsFirstLoad(false);
    f.onboardingElement->SetShown(false);
    f.controller->InitializeMainPage();
    f.Frame();

    EXPECT_TRUE(f.mainElement->ShownSelf());
    EXPECT_EQ(f.machine->CurrentPageState, f.mainState);
    EXPECT_EQ(f.zodiacName->GetText(), "Рыбы");
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
    // One event in total, so the first-launch start itself added none.
    EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_today});
}

} // namespace
} // namespace selvanor::parts_test
