/*
 * Drives the day switcher of the forecast page with simulated touches, taps and direct calls, and
 * checks the day shown, its text, the pulses and the reported events. Days are numbered 0 for
 * yesterday, 1 for today and 2 for tomorrow; a left swipe goes one up and a right swipe one down.
 * Each scene is built afresh and opens on today, Pisces on 1 January. A frame runs before the
 * first touch, and the event sink is cleared where events are compared, so that nothing reported
 * during opening is counted.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

using Z = ZodiacEnum;
using M = MonthsEnum;

// Every swipe starts from today (the page has just been opened).
struct SwipeCase {
    const char* name;
    float dx, dy; // finger travel, screen pixels: +x right, +y up
    PageEnum day;
    // Doubles as the expected number of reported events, since a swipe that changes the day gives
    // one of each.
    std::size_t pulses;
};

// A swipe needs more than 40 px of horizontal travel, and at least as much horizontal as vertical
// travel. So (-50, 50) counts, (-50, 51) does not, and (-40, 40) fails on length although its
// direction would do.
TEST(ForecastSwitcherSwipe, FortyPixelsIsTheStrictThreshold) {
    const SwipeCase cases[] = {
        {"40 left", -40, 0, PageEnum::Today, 0},
        {"41 left", -41, 0, PageEnum::Tomorrow, 1},
        {"40 right", 40, 0, PageEnum::Today, 0},
        {"41 right", 41, 0, PageEnum::Yesterday, 1},
        {"40.5 left", -40.5f, 0, PageEnum::Tomorrow, 1},
        {"diagonal up-left, equal", -50, 50, PageEnum::Tomorrow, 1},
        {"diagonal down-right, equal", 50, -50, PageEnum::Yesterday, 1},
        {"mostly vertical", -50, 51, PageEnum::Today, 0},
        {"straight down", 0, -300, PageEnum::Today, 0},
        {"equal but short", -40, 40, PageEnum::Today, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        f.Frame();
        f.sink.Clear();
        f.SwipeBy(c.dx, c.dy);
        EXPECT_EQ(f.page->CurrentPageState, c.day);
        EXPECT_EQ(f.Pulses(), c.pulses);
        // Yesterday crosses the year's end: the day before 1 January is 31 December, so stepping
        // back must change the month as well as the day.
        const std::string expected =
            c.day == PageEnum::Today      ? ForecastTag(Z::Pisces, M::January, 1)
            : c.day == PageEnum::Tomorrow ? ForecastTag(Z::Pisces, M::January, 2)
                                          : ForecastTag(Z::Pisces, M::December, 31);
        EXPECT_EQ(f.description->GetText(), expected);
        // A swipe that changes nothing reports nothing.
        EXPECT_EQ(f.sink.Events.size(), c.pulses);
    }
}

TEST(ForecastSwitcherSwipe, StopsAtTomorrowAndAtYesterday) {
    struct Case {
        const char* name;
        bool left;
        PageEnum edge;
        AmplitudeEnum event;
    };
    const Case cases[] = {
        {"left on tomorrow", true, PageEnum::Tomorrow, AmplitudeEnum::Horoscope_tomorrow},
        {"right on yesterday", false, PageEnum::Yesterday, AmplitudeEnum::Horoscope_yesterday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        f.Frame();
        f.sink.Clear();
        c.left ? f.SwipeLeft() : f.SwipeRight();
        // The rest of the case is about being at the edge, so it stops here if the first swipe did
        // not get there.
        ASSERT_EQ(f.page->CurrentPageState, c.edge);
        const std::string shown = f.description->GetText();
        // At 300 px the swipe is far over the threshold, so only the edge can be the reason that
        // nothing happens.
        c.left ? f.SwipeLeft(300) : f.SwipeRight(300);
        EXPECT_EQ(f.page->CurrentPageState, c.edge);
        EXPECT_EQ(f.description->GetText(), shown);
        // The one pulse and the one event come from the first swipe; the refused one adds neither.
        EXPECT_EQ(f.Pulses(), 1u);
        EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{c.event});
        EXPECT_EQ(f.switcher->CurrentForecastValue(), c.left ? 2 : 0);

        // And back the other way one day at a time.
        c.left ? f.SwipeRight() : f.SwipeLeft();
        // A single swipe back reaches today. Had the refused swipe still moved the number, say
        // from 2 to 3, this one would only have come back to tomorrow.
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
        EXPECT_EQ(f.Pulses(), 2u);
    }
}

TEST(ForecastSwitcherSwipe, OnlyTheFirstFingerCounts) {
    SceneFixture f;
    f.Frame();
    engine::Input& input = f.scene.GetInput();
    // One height for all touches keeps the travel purely horizontal, so the direction rule plays
    // no part.
    const float y = f.options.Height * 0.75f;
    input.PointerDown(1, {500, y}); // first finger
    f.Frame();
    input.PointerDown(2, {900, y}); // second finger
    f.Frame();
    // The second finger sweeps far to the left and lifts: it is not looked at.
    input.PointerMove(2, {100, y});
    f.Frame();
    // The second finger has gone 800 px to the left by now, which would select tomorrow if it were
    // followed.
    input.PointerUp(2, {100, y});
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
    EXPECT_EQ(f.Pulses(), 0u);

    // The first finger lifts 100 px to the right of where it began: yesterday.
    input.PointerMove(1, {600, y});
    f.Frame();
    input.PointerUp(1, {600, y});
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Yesterday);
    EXPECT_EQ(f.Pulses(), 1u);
}

// Here the second finger stays down while the first one lifts. Measured from 500, the lift at 580
// is an 80 px swipe to the right; measured from 560 it would be 20 px and too short.
TEST(ForecastSwitcherSwipe, SecondFingerDownDoesNotMoveTheStart) {
    SceneFixture f;
    f.Frame();
    engine::Input& input = f.scene.GetInput();
    const float y = f.options.Height * 0.75f;
    input.PointerDown(1, {500, y});
    f.Frame();
    input.PointerDown(2, {560, y}); // would make the lift below a 20 px move
    f.Frame();
    input.PointerUp(1, {580, y}); // 80 px right of the first finger's start
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Yesterday);
    input.PointerUp(2, {560, y});
    f.Frames(2);
}

// The number 3 is kept although no day belongs to it, as the swipes below show: a left swipe is
// refused as at the upper edge, and a right swipe goes from 3 to 2, which is tomorrow.
TEST(ForecastSwitcherSetCurrentValue, OutOfRangeSelectsNothingButPulses) {
    SceneFixture f;
    f.Frame();
    f.sink.Clear();
    f.switcher->SetCurrentValue(3);
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
    EXPECT_EQ(f.description->GetText(), ForecastTag(Z::Pisces, M::January, 1));
    EXPECT_TRUE(f.sink.Events.empty());
    EXPECT_EQ(f.Pulses(), 1u);

    f.SwipeLeft();
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
    // Still the pulse of the direct call; the refused swipe gave none.
    EXPECT_EQ(f.Pulses(), 1u);

    f.SwipeRight();
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Tomorrow);
    EXPECT_EQ(f.description->GetText(), ForecastTag(Z::Pisces, M::January, 2));
    EXPECT_EQ(f.Pulses(), 2u);
    EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_tomorrow});
}

// Choosing 1 while today is already on show still pulses and reports. Only swipes stay silent when
// the day does not change.
TEST(ForecastSwitcherSetCurrentValue, SelectsByNumberWithAPulse) {
    struct Case {
        int value;
        PageEnum day;
        AmplitudeEnum event;
    };
    const Case cases[] = {
        {0, PageEnum::Yesterday, AmplitudeEnum::Horoscope_yesterday},
        {1, PageEnum::Today, AmplitudeEnum::Horoscope_today},
        {2, PageEnum::Tomorrow, AmplitudeEnum::Horoscope_tomorrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        SceneFixture f;
        f.Frame();
        f.sink.Clear();
        f.switcher->SetCurrentValue(c.value);
        EXPECT_EQ(f.page->CurrentPageState, c.day);
        EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{c.event});
        EXPECT_EQ(f.Pulses(), 1u);
    }
}

// The buttons and the swipes must share one current number. If a tap changed only the page, the
// switcher would still hold 1 and the next left swipe would pulse again.
TEST(ForecastSwitcherSwipe, DayButtonTapsSelectThroughTheSwitcher) {
    SceneFixture f;
    f.Frame();
    f.Tap(f.tomorrowButton->GetElement());
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Tomorrow);
    EXPECT_EQ(f.Pulses(), 1u);
    // The switcher knows tomorrow is shown: a left swipe does nothing.
    f.SwipeLeft();
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Tomorrow);
    EXPECT_EQ(f.Pulses(), 1u);
    // A button goes straight to its day: from tomorrow to yesterday in one step, with one pulse,
    // where swipes would need two.
    f.Tap(f.yesterdayButton->GetElement());
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Yesterday);
    EXPECT_EQ(f.Pulses(), 2u);
}

TEST(ForecastSwitcherSwipe, NoSwipesWhileTheMainPageIsHidden) {
    SceneFixture f;
    f.Frame();
    f.machine->ChangeState(f.themeState);
    f.machine->OpenCloseStates();
    // From today this swipe would select tomorrow if the main page were open.
    f.SwipeLeft();
    EXPECT_EQ(f.Pulses(), 0u);
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
}

// A lift must be measured only against a start seen while the main page was open. The first tap
// leaves a start at x = 200, and the later touch lifts at 900. Taken together they would look like
// a 700 px swipe to the right and select yesterday.
TEST(ForecastSwitcherSwipe, ATouchThatBeganOnAnotherPageIsNoSwipe) {
    SceneFixture f;
    f.Frame();
    // A tap on the main page leaves its start behind.
    f.Swipe({200.0f, 1500.0f}, {200.0f, 1500.0f});
    f.machine->ChangeState(f.themeState);
    f.machine->OpenCloseStates();
    // The tap that brings the main page back began while it was away.
    engine::Input& input = f.scene.GetInput();
    // The finger goes down while the theme page is open and lifts only after the main page is
    // back, at the same point, so its own travel is zero.
    input.PointerDown(0, {900.0f, 1500.0f});
    f.Frame();
    f.machine->ChangeState(f.mainState);
    f.machine->OpenCloseStates();
    input.PointerUp(0, {900.0f, 1500.0f});
    f.Frames(2);
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
    // The next real swipe works as ever.
    f.SwipeLeft();
    // Ignoring that one touch must not leave the switcher deaf to the next.
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Tomorrow);
}

} // namespace
} // namespace selvanor::parts_test
