/*
 * Checks what the main page shows and reports, from its opening through day and sign changes to
 * leaving and coming back. Settings go into SceneOptions before the fixture is built, and the
 * first frame then opens the page on the user's sign with today selected. The page holds three
 * forecast records at once: day buttons and swipes switch between them, while a sign change or a
 * new date loads them again. Forecasts in memory carry a tag of sign, month and day, so a label's
 * text tells which record reached it. Without options the scene is Pisces on 1 January, whose
 * yesterday lies in December's file.
 */
#include "SceneFixture.h"
#include "core/Zodiac.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

using Z = ZodiacEnum;
using M = MonthsEnum;

// The tag has no year, so 31 December 2026 and 31 December 2027 read the same.
std::string Tag(Z sign, M month, int day) {
    return ForecastTag(sign, month, day);
}

// ---------------------------------------------------------------------------------------------
// Opening

struct SignCase {
    engine::DateTime birthday;
    ZodiacEnum sign;
    const char* name;
};

TEST(MainPageOpening, ShowsTheUsersSignWithTodaySelected) {
    // 21 March and 23 August are the first days of Aries and Virgo, so these rows sit on the edge
    // of a range. 1 January falls in Capricorn, whose range runs across the end of the year.
    const SignCase cases[] = {
        {At(1990, 3, 5, 0), Z::Pisces, "Рыбы"},
        {At(1990, 3, 21, 0), Z::Aries, "Овен"},
        {At(1985, 1, 1, 0), Z::Capricorn, "Козерог"},
        {At(2000, 8, 23, 0), Z::Virgo, "Дева"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneOptions options;
        options.Birthday = c.birthday;
        // No birthday in the table is in June, so a page that took the forecast's date from the
        // birthday would show the wrong tag.
        options.Now = At(2027, 6, 15, 9);
        SceneFixture f(options);
        f.Frame();

        const int number = static_cast<int>(c.sign);
        // GetZodiac is given a copy that is not const, while number stays fixed as the value to
        // compare with.
        int index = number;
        const Zodiac& asset = f.pool.GetZodiac(index);
        EXPECT_EQ(f.zodiacName->GetText(), c.name);
        EXPECT_EQ(f.zodiacDate->GetText(), asset.GetZodiacTimeZoneToString());
        // The line above compares the label with the asset's own text, and two empty strings would
        // satisfy it.
        EXPECT_FALSE(f.zodiacDate->GetText().empty());
        ASSERT_NE(f.zodiacPicture->GetSprite(), nullptr);
        EXPECT_EQ(f.zodiacPicture->GetSprite()->Name(), EnumName(c.sign));
        EXPECT_EQ(f.page->ZodiacIndex(), number);
        EXPECT_EQ(f.page->GetCurrentZodiacAppearence()->GetZodiacNum(), number);

        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
        EXPECT_EQ(f.description->GetText(), Tag(c.sign, M::June, 15));
        EXPECT_EQ(f.forecastDate->GetText(), "15 июня");
        EXPECT_EQ(f.page->GetCurrentTextDate(), "15 июня");
        EXPECT_EQ(f.page->GetZodiacDorecastDescription(), Tag(c.sign, M::June, 15));
        // The switcher counts days from 0 for yesterday, so today is 1.
        EXPECT_EQ(f.switcher->CurrentForecastValue(), 1);
        // The opening reports today once; the first fill of the page reports nothing.
        EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_today});
    }
}

// ---------------------------------------------------------------------------------------------
// The three records and the date label

struct DaysCase {
    engine::DateTime now;
    std::string yesterday, today, tomorrow;                // records
    std::string yesterdayLabel, todayLabel, tomorrowLabel; // "d MMMM"
};

TEST(MainPageDays, RecordsComeFromTheShiftedDatesMonthFiles) {
    // The rows cross month and year ends and both kinds of February: the day before 1 March is the
    // 29th in 2028 but the 28th in 2027. 9 September is a plain case whose three records share one
    // file. The hours 23 and 0 make sure that the shift counts calendar days and is not moved by
    // the time of day.
    const DaysCase cases[] = {
        {At(2027, 1, 1), Tag(Z::Pisces, M::December, 31), Tag(Z::Pisces, M::January, 1),
         Tag(Z::Pisces, M::January, 2), "31 декабря", "1 января", "2 января"},
        {At(2026, 12, 31, 23), Tag(Z::Pisces, M::December, 30), Tag(Z::Pisces, M::December, 31),
         Tag(Z::Pisces, M::January, 1), "30 декабря", "31 декабря", "1 января"},
        {At(2028, 3, 1, 0), Tag(Z::Pisces, M::February, 29), Tag(Z::Pisces, M::March, 1),
         Tag(Z::Pisces, M::March, 2), "29 февраля", "1 марта", "2 марта"},
        {At(2027, 3, 1), Tag(Z::Pisces, M::February, 28), Tag(Z::Pisces, M::March, 1),
         Tag(Z::Pisces, M::March, 2), "28 февраля", "1 марта", "2 марта"},
        {At(2028, 2, 28), Tag(Z::Pisces, M::February, 27), Tag(Z::Pisces, M::February, 28),
         Tag(Z::Pisces, M::February, 29), "27 февраля", "28 февраля", "29 февраля"},
        {At(2027, 4, 30), Tag(Z::Pisces, M::April, 29), Tag(Z::Pisces, M::April, 30),
         Tag(Z::Pisces, M::May, 1), "29 апреля", "30 апреля", "1 мая"},
        {At(2027, 9, 9), Tag(Z::Pisces, M::September, 8), Tag(Z::Pisces, M::September, 9),
         Tag(Z::Pisces, M::September, 10), "8 сентября", "9 сентября", "10 сентября"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToIso());
        SceneOptions options;
        options.Now = c.now;
        SceneFixture f(options);
        f.Frame();
        EXPECT_EQ(f.description->GetText(), c.today);
        EXPECT_EQ(f.forecastDate->GetText(), c.todayLabel);

        f.page->OnYesterdayButtonDown();
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Yesterday);
        EXPECT_EQ(f.description->GetText(), c.yesterday);
        EXPECT_EQ(f.forecastDate->GetText(), c.yesterdayLabel);

        // The buttons can jump from yesterday straight to tomorrow, whereas a swipe moves one day
        // at a time.
        f.page->OnTomorrowButtonDown();
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Tomorrow);
        EXPECT_EQ(f.description->GetText(), c.tomorrow);
        EXPECT_EQ(f.forecastDate->GetText(), c.tomorrowLabel);

        f.page->OnTodayButtonDown();
        EXPECT_EQ(f.description->GetText(), c.today);
        EXPECT_EQ(f.forecastDate->GetText(), c.todayLabel);

        // The first event comes from the opening and the other three from the buttons, one for
        // each press and in the order pressed.
        EXPECT_EQ(f.sink.Events, (std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_today,
                                                             AmplitudeEnum::Horoscope_yesterday,
                                                             AmplitudeEnum::Horoscope_tomorrow,
                                                             AmplitudeEnum::Horoscope_today}));
    }
}

TEST(MainPageDays, DayHandlersLoadNothing) {
    SceneFixture f;
    f.Frame();
    // Once the three records are held, the day buttons only switch between them.
    f.memoryTexts.Remove(ForecastPath(Z::Pisces, M::January));
    // Yesterday of 1 January is in December's file and the other two days are in January's, so
    // both files have to go before a reload is sure to fail.
    f.memoryTexts.Remove(ForecastPath(Z::Pisces, M::December));
    f.page->OnYesterdayButtonDown();
    EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::December, 31));
    f.page->OnTomorrowButtonDown();
    EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::January, 2));
    // A failed reload would have raised this panel, even if the old texts had stayed in the
    // labels.
    EXPECT_FALSE(f.failurePanel->ShownSelf());
}

TEST(MainPageDays, PastMidnightTheRecordsAreReloadedSoDateAndTextAgree) {
    SceneOptions options;
    // Starting on 31 January makes midnight change the month as well, so the reload has to open
    // February's file and not just pick another day from January's.
    options.Now = At(2027, 1, 31, 23);
    SceneFixture f(options);
    f.Frame();
    // A selection right after midnight, before any frame has seen the new date.
    f.ManualClock().Set(At(2027, 2, 1, 0));
    f.page->OnTodayButtonDown();
    EXPECT_EQ(f.forecastDate->GetText(), "1 февраля");
    EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::February, 1));
    // With the page shown and nothing touched, the next frame after midnight follows too.
    f.ManualClock().Set(At(2027, 2, 2, 0));
    f.Frame();
    EXPECT_EQ(f.forecastDate->GetText(), "2 февраля");
    EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::February, 2));
}

// ---------------------------------------------------------------------------------------------
// Stepping through the signs

struct ArrowCase {
    engine::DateTime birthday;
    bool increase;
    ZodiacEnum shown;
    const char* shownName;
    // The sign shown before the tap, in its English spelling. This is what the report carries, not
    // the sign arrived at.
    const char* left;
};

TEST(MainPageArrows, WrapAroundAndReportTheSignLeft) {
    // Aries has index 0 and Pisces 11, so the first row wraps from 11 up to 0 and the third from 0
    // down to 11. The other two are plain steps: 11 to 10, and 0 to 1.
    const ArrowCase cases[] = {
        {At(1990, 3, 5, 0), true, Z::Aries, "Овен", "Pisces"},
        {At(1990, 3, 5, 0), false, Z::Aquarius, "Водолей", "Pisces"},
        {At(1990, 4, 1, 0), false, Z::Pisces, "Рыбы", "Aries"},
        {At(1990, 4, 1, 0), true, Z::Taurus, "Телец", "Aries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + (c.increase ? " +1" : " -1"));
        SceneOptions options;
        options.Birthday = c.birthday;
        SceneFixture f(options);
        f.Frame();
        f.SwipeRight(); // to yesterday, so the sign change visibly returns to today
        ASSERT_EQ(f.page->CurrentPageState, PageEnum::Yesterday);
        // Removes the events of the opening and of the swipe to yesterday, so that what is counted
        // below comes from the tap.
        f.sink.Clear();

        f.Tap(c.increase ? *f.increaseButton : *f.decreaseButton);

        EXPECT_EQ(f.zodiacName->GetText(), c.shownName);
        EXPECT_EQ(f.page->ZodiacIndex(), static_cast<int>(c.shown));
        ASSERT_NE(f.zodiacPicture->GetSprite(), nullptr);
        EXPECT_EQ(f.zodiacPicture->GetSprite()->Name(), EnumName(c.shown));
        EXPECT_EQ(f.description->GetText(), Tag(c.shown, M::January, 1));
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
        EXPECT_EQ(f.switcher->CurrentForecastValue(), 1);
        // The size has to be settled before element 0 is read, hence an assertion that ends the
        // test.
        ASSERT_EQ(f.sink.Properties.size(), 1u);
        EXPECT_EQ(f.sink.Properties[0].first, "LogHoroscopeSwitch");
        EXPECT_EQ(f.sink.Properties[0].second,
                  (PropertySet{{"Current_Zodiac_Change", std::string(c.left)}}));
        // A sign change selects today again and reports it, just as an opening does.
        EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_today});

        // The switcher was reset: a right swipe shows the new sign's yesterday.
        f.SwipeRight();
        EXPECT_EQ(f.description->GetText(), Tag(c.shown, M::December, 31));
    }
}

TEST(MainPageArrows, TwelveStepsComeBackToTheSameSign) {
    SceneFixture f;
    f.Frame();
    std::vector<std::string> left;
    for (int i = 0; i < 12; ++i) {
        f.page->OnDecreaseButtonDown();
    }
    // The sink was not cleared: an opening adds an event but no property set, so the list holds
    // just the twelve steps. Each set's single value is the sign left, which traces the indices
    // 11, 10 and so on down to 0. Leaving Aries wraps back to 11, Pisces.
    for (const auto& [operation, properties] : f.sink.Properties) {
        left.push_back(properties.at(0).second);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"Pisces", "Aquarius", "Capricorn", "Sagittarius",
                                              "Scorpio", "Libra", "Virgo", "Leo", "Cancer",
                                              "Gemini", "Taurus", "Aries"}));
    EXPECT_EQ(f.zodiacName->GetText(), "Рыбы");
    EXPECT_EQ(f.page->ZodiacIndex(), 11);
}

// ---------------------------------------------------------------------------------------------
// Opening again

void LeaveAndComeBack(SceneFixture& f) {
    // Goes through the state machine instead of hiding the element directly, so that the page's
    // own closing and opening take part. Both the departure and the return are completed by
    // OpenCloseStates.
    f.machine->ChangeState(f.themeState);
    f.machine->OpenCloseStates();
    // A fatal assertion returns from this helper alone, so the calling test runs on after a
    // failure here. It also obliges the helper to return void.
    ASSERT_FALSE(f.mainElement->ShownSelf());
    // A frame passes while the page is away, as it would for a user looking at another page.
    f.Frame();
    f.machine->ReturnStates();
    f.machine->OpenCloseStates();
    f.Frame();
}

TEST(MainPageReopening, SelectsTodayAgainAfterYesterdayWasShown) {
    SceneFixture f;
    f.Frame();
    // Moves off today first; otherwise a reopening that left the selection alone would pass
    // unnoticed.
    f.SwipeRight();
    ASSERT_EQ(f.page->CurrentPageState, PageEnum::Yesterday);
    ASSERT_EQ(f.switcher->CurrentForecastValue(), 0);
    f.sink.Clear();

    LeaveAndComeBack(f);

    EXPECT_TRUE(f.mainElement->ShownSelf());
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
    EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::January, 1));
    EXPECT_EQ(f.forecastDate->GetText(), "1 января");
    EXPECT_EQ(f.switcher->CurrentForecastValue(), 1);
    EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_today});
    EXPECT_TRUE(f.todayText->Bold());
    EXPECT_FALSE(f.yesterdayText->Bold());
}

TEST(MainPageReopening, ReturnsToTheUsersSignAfterTheArrows) {
    SceneFixture f;
    f.Frame();
    f.page->OnIncreaseButtonDown();
    f.page->OnIncreaseButtonDown();
    // Two steps from Pisces go from index 11 to 0 and then to 1, Taurus. Without this check,
    // arrows that did nothing would let the test pass.
    ASSERT_EQ(f.zodiacName->GetText(), "Телец");

    LeaveAndComeBack(f);

    EXPECT_EQ(f.zodiacName->GetText(), "Рыбы");
    EXPECT_EQ(f.page->ZodiacIndex(), 11);
    EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::January, 1));
}

TEST(MainPageReopening, ReloadsTheRecordsOfTheNewDay) {
    SceneFixture f;
    f.Frame();
    // No frame runs with the new date before the page is left, so the check that a shown page
    // makes each frame cannot be what reloads the records.
    f.ManualClock().Set(At(2027, 1, 2, 8));
    LeaveAndComeBack(f);
    EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::January, 2));
    f.page->OnYesterdayButtonDown();
    // What was today has become yesterday, so the neighbouring records moved along with today's
    // and did not stay with the old date.
    EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::January, 1));
}

// ---------------------------------------------------------------------------------------------
// The day buttons' look

struct Look {
    ThemeEnum theme;
    engine::Color pressed, normal; // caption colours
};

// The look of the current theme, as the colour service answers it now.
Look CurrentLook(SceneFixture& f) {
    // Today's text type supplies the colour of a selected caption and yesterday's that of an
    // unselected one. ExpectLook applies this pair to the three days alike.
    return {f.dataManager.CurrentTheme(), f.colors.GetColor(TextTypeEnum::MainPage_Today_Button),
            f.colors.GetColor(TextTypeEnum::MainPage_Yerstaday_Button)};
}

// Compares the three buttons with one selected day, so a button left pressed from an earlier
// selection is caught as well. The failed assertion on a missing sprite ends the helper, not the
// test.
void ExpectLook(SceneFixture& f, PageEnum selected, const Look& look) {
    // A button's sprite must come from the atlas that bears the theme's name, so an old theme
    // shows up here even if the colours happen to match.
    const std::string atlas(EnumName(look.theme));
    for (PageEnum day : {PageEnum::Yesterday, PageEnum::Today, PageEnum::Tomorrow}) {
        SCOPED_TRACE(std::string(EnumName(day)));
        const bool on = day == selected;
        engine::Image& button = f.DayButton(day);
        engine::Text& caption = f.Caption(day);
        ASSERT_NE(button.GetSprite(), nullptr);
        EXPECT_EQ(button.GetSprite()->Atlas(), atlas);
        EXPECT_EQ(button.GetSprite()->Name(), on ? "daybutt" : "initbutt");
        // An unselected button keeps a sprite but is given the clear colour, which leaves its
        // caption as the visible part.
        EXPECT_EQ(button.GetColor(), on ? engine::Color::White() : engine::Color::Clear());
        EXPECT_EQ(caption.Bold(), on);
        EXPECT_EQ(caption.GetColor(), on ? look.pressed : look.normal);
    }
}

TEST(MainPageLook, SelectedDayIsPressedAndTheOthersClear) {
    for (ThemeEnum theme : {ThemeEnum::LigthTheme, ThemeEnum::DarkTheme, ThemeEnum::GoldTheme}) {
        SCOPED_TRACE(std::string(EnumName(theme)));
        SceneOptions options;
        options.Theme = theme;
        SceneFixture f(options);
        f.Frame();
        // Otherwise the caption colours could not tell the states apart.
        ASSERT_NE(f.colors.GetColor(TextTypeEnum::MainPage_Today_Button),
                  f.colors.GetColor(TextTypeEnum::MainPage_Yerstaday_Button));
        // One look serves the four selections below, because the theme stays the same for the rest
        // of the pass.
        const Look look = CurrentLook(f);
        ExpectLook(f, PageEnum::Today, look);
        f.page->OnTomorrowButtonDown();
        ExpectLook(f, PageEnum::Tomorrow, look);
        f.page->OnYesterdayButtonDown();
        ExpectLook(f, PageEnum::Yesterday, look);
        f.page->OnTodayButtonDown();
        ExpectLook(f, PageEnum::Today, look);
    }
}

TEST(MainPageLook, ThemeReadWhileShownWaitsForTheNextSelection) {
    SceneFixture f;
    f.Frame();
    // Held by value, so it still describes the light theme after the colour service has begun to
    // answer for the dark one.
    const Look light = CurrentLook(f);
    f.dataManager.SetTheme(ThemeEnum::DarkTheme);
    const Look dark = CurrentLook(f);
    // If the two themes shared a colour, keeping the old look and taking the new one could not be
    // told apart below.
    ASSERT_NE(dark.pressed, light.pressed);
    ASSERT_NE(dark.normal, light.normal);

    f.page->SetupSprites();
    // Several frames give a repaint that happens on a later frame the chance to show itself before
    // the look is checked.
    f.Frames(3);
    // Only stored: the buttons keep the light look.
    ExpectLook(f, PageEnum::Today, light);

    f.page->OnYesterdayButtonDown();
    // One selection repaints the three buttons with the stored look, including tomorrow's, which
    // was neither left nor chosen.
    ExpectLook(f, PageEnum::Yesterday, dark);
}

// ---------------------------------------------------------------------------------------------
// Wide screens

TEST(MainPageLayout, WideScreensGetTheSmallDescriptionFont) {
    struct Case {
        int width, height;
        float fontSize;
    };
    // The font shrinks to 14 when 1.4 times the width exceeds the height: 1001 x 1.4 = 1401.4 is
    // above 1400, while 750 x 1.4 = 1050 only equals its height and keeps 17. Since 1.4 has no
    // exact binary form, the rows of equality also guard against a rounding error that would tip
    // them over.
    const Case cases[] = {
        {1000, 1400, 17.0f}, // width x 1.4 equals the height exactly
        {750, 1050, 17.0f},  {1001, 1400, 14.0f}, {1000, 1399, 14.0f},
        {1080, 2340, 17.0f}, {1440, 1800, 14.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SceneOptions options;
        options.Width = c.width;
        options.Height = c.height;
        SceneFixture f(options);
        f.Frame();
        EXPECT_EQ(f.description->FontSize(), c.fontSize);
    }
}

TEST(MainPageLayout, SmallFontIsNotRestoredOnATallScreen) {
    SceneOptions options;
    options.Width = 1440;
    options.Height = 1800;
    SceneFixture f(options);
    f.Frame();
    ASSERT_EQ(f.description->FontSize(), 14.0f);
    // 1080 x 1.4 = 1512 is well below 2340, so a scene opened first at this size would have 17.
    // The page sets the small size on a wide screen and does not set the large one back.
    f.scene.SetScreenSize(1080, 2340);
    LeaveAndComeBack(f);
    EXPECT_EQ(f.description->FontSize(), 14.0f);
}

// ---------------------------------------------------------------------------------------------
// The sign picture's fade

TEST(MainPagePicture, FadesFromTheStartAlphaToOpaqueKeepingItsTint) {
    SceneFixture f;
    f.Frame();
    // The first three values are the picture's own tint, which the fade has to leave alone; the
    // last is the alpha it starts from. After the opening frame the alpha has not yet moved.
    const engine::Color tint{0.8f, 0.6f, 0.4f, 0.3f};
    EXPECT_EQ(f.zodiacPicture->GetColor(), tint);

    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        // Four steps of 0.05 make 0.2 of the 0.3 seconds, so each sample falls inside the fade.
        // The 0.2 that follows brings the total to 0.4, past the end, where the alpha must rest at
        // 1.
        f.Frame(0.05);
        alphas.push_back(f.zodiacPicture->Alpha());
    }
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        SCOPED_TRACE(i);
        // Each sample has to exceed the one before, and the first has to exceed 0.3. This requires
        // a steady rise without fixing the curve.
        EXPECT_GT(alphas[i], i == 0 ? 0.3f : alphas[i - 1]);
        EXPECT_LT(alphas[i], 1.0f);
    }
    f.Frame(0.2);
    EXPECT_FLOAT_EQ(f.zodiacPicture->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(f.zodiacPicture->GetColor().r, 0.8f);
    EXPECT_FLOAT_EQ(f.zodiacPicture->GetColor().g, 0.6f);
    EXPECT_FLOAT_EQ(f.zodiacPicture->GetColor().b, 0.4f);

    // Every sign change fades in again.
    f.page->OnIncreaseButtonDown();
    // Read before another frame runs: the arrow itself resets the alpha, otherwise the new sign
    // would first appear opaque.
    EXPECT_FLOAT_EQ(f.zodiacPicture->Alpha(), 0.3f);
    f.Frame(0.1);
    f.Frame(0.1);
    EXPECT_GT(f.zodiacPicture->Alpha(), 0.3f);
    EXPECT_LT(f.zodiacPicture->Alpha(), 1.0f);
    f.Frame(0.2);
    EXPECT_FLOAT_EQ(f.zodiacPicture->Alpha(), 1.0f);
}

TEST(MainPagePicture, FadeTakesTheAuthoredTimeFromTheAuthoredAlpha) {
    struct Case {
        // An unset value leaves the scene with its authored setting, which the first row expects
        // to be 0.3 for both.
        std::optional<float> fadeTime, startAlpha;
        float expectedTime, expectedStart;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 0.3f, 0.3f},
        {0.5f, 0.5f, 0.5f, 0.5f},
        {1.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedTime);
        SceneOptions options;
        options.FadeTime = c.fadeTime;
        options.StartAlpha = c.startAlpha;
        SceneFixture f(options);
        f.Frame();
        f.page->OnIncreaseButtonDown();
        EXPECT_FLOAT_EQ(f.zodiacPicture->Alpha(), c.expectedStart);
        // Stops 0.02 seconds short of the end, and the next frame goes 0.02 beyond it. With a fade
        // of 0.5 the picture is still fading at 0.48 and opaque at 0.52, which pins the duration
        // from both sides.
        f.Frame(c.expectedTime - 0.02);
        EXPECT_GT(f.zodiacPicture->Alpha(), c.expectedStart);
        EXPECT_LT(f.zodiacPicture->Alpha(), 1.0f);
        f.Frame(0.04);
        EXPECT_FLOAT_EQ(f.zodiacPicture->Alpha(), 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// A forecast that cannot be read

TEST(MainPageFailure, FailedLookupShowsThePanelAndTheRestKeepsWorking) {
    struct Case {
        const char* name;
        // True takes the file away, and text is then unused; false replaces the file's content
        // with text.
        bool remove;
        std::string text;
    };
    // Three separate ways to fail: no file, a text that breaks off before it is complete JSON, and
    // sound JSON that has day 5 but not the day 1 being asked for.
    const Case cases[] = {
        {"missing", true, ""},
        {"not JSON", false, "{\"1\": {\"Description\": "},
        {"day missing", false, "{\"5\": {\"Description\": \"x\"}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        // The fault is put in place before the first frame, since the page keeps the records it
        // has already loaded and would not notice a later change.
        if (c.remove) {
            f.memoryTexts.Remove(ForecastPath(Z::Pisces, M::January));
        } else {
            f.memoryTexts.Set(ForecastPath(Z::Pisces, M::January), c.text);
        }
        f.Frame();

        EXPECT_TRUE(f.failurePanel->ShownSelf());
        EXPECT_FALSE(f.parserLog.empty());
        // The failed record leaves its label empty, while the sign, the date and the report below
        // it do not depend on the record and go ahead.
        EXPECT_EQ(f.description->GetText(), "");
        EXPECT_EQ(f.zodiacName->GetText(), "Рыбы");
        EXPECT_EQ(f.forecastDate->GetText(), "1 января");
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
        EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_today});

        f.SwipeRight();
        // December's file is intact, so one failed record does not take its neighbours with it.
        EXPECT_EQ(f.description->GetText(), Tag(Z::Pisces, M::December, 31));
        EXPECT_EQ(f.forecastDate->GetText(), "31 декабря");

        f.page->OnIncreaseButtonDown();
        EXPECT_EQ(f.zodiacName->GetText(), "Овен");
        // The arrow loads from the files of Aries, which were not touched, so the page recovers
        // without being reopened.
        EXPECT_EQ(f.description->GetText(), Tag(Z::Aries, M::January, 1));
    }
}

// ---------------------------------------------------------------------------------------------
// The shipped forecast texts

std::string ShippedDescription(const char* sign, const char* month, int day) {
    // Reads the file directly and not through the page's parser, so the expected text does not
    // depend on the code being tested.
    std::ifstream in(SourceResources() / "texts" / "Zodiacs" / sign /
                     (std::string(month) + ".json"));
    // The last argument turns exceptions off, so a broken or missing file gives a discarded value
    // that is tested below.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        // Records the failure and carries on, because a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "cannot read " << sign << "/" << month;
        return {};
    }
    // Days are keyed by plain numbers, "1" and not "01". An absent day or description makes at
    // throw, which ends the test as a failure.
    return doc.at(std::to_string(day)).at("Description").get<std::string>();
}

TEST(MainPageShippedTexts, PiscesAroundNewYear) {
    SceneOptions options;
    options.ShippedTexts = true;
    options.Birthday = At(1990, 3, 5, 0);
    options.Now = At(2027, 1, 1, 9);
    SceneFixture f(options);
    f.Frame();
    EXPECT_EQ(f.zodiacName->GetText(), "Рыбы");
    EXPECT_EQ(f.forecastDate->GetText(), "1 января");
    const std::string today = ShippedDescription("Pisces", "January", 1);
    // ShippedDescription returns an empty string after a failed read, and that would match an
    // empty label.
    ASSERT_FALSE(today.empty());
    EXPECT_EQ(f.description->GetText(), today);

    f.SwipeRight();
    EXPECT_EQ(f.forecastDate->GetText(), "31 декабря");
    EXPECT_EQ(f.description->GetText(), ShippedDescription("Pisces", "December", 31));

    // The page is on yesterday, so two swipes are needed to pass today and reach tomorrow.
    f.SwipeLeft();
    f.SwipeLeft();
    EXPECT_EQ(f.forecastDate->GetText(), "2 января");
    EXPECT_EQ(f.description->GetText(), ShippedDescription("Pisces", "January", 2));
    EXPECT_FALSE(f.failurePanel->ShownSelf());
}

} // namespace
} // namespace selvanor::parts_test
