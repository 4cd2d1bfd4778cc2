// The settings page and the profile choosers: dates shown and read back, the sign following the
// birthday, the sex panel's store-and-close, the page state's events around filling and hiding,
// and the date-picker controller's hand-over.

#include "core/CultureDates.h"
#include "parts/ProfileFixture.h"

#include <gtest/gtest.h>

namespace selvanor::profile_test {
namespace {

// A user who finished onboarding, on the main page.
void Finish(ProfileScene& s, SexEnum sex, engine::DateTime birthday) {
    // Start runs first and the user's values are written after it, so they replace whatever
    // start-up left behind. The setters change the stored data only: a test that reads the
    // settings labels still has to open the page or call its fill method.
    s.Start();
    s.data.SetUserSex(sex);
    s.data.SetUserBirthday(birthday);
    s.data.SetIsFirstLoad(false);
}

TEST(Settings, ABirthdayShowsAsDayMonthYearOnThePageAndInTheOnboardingPanel) {
    ProfileScene s;
    // Day and month differ and both have one digit, so "05.03.1990" proves the order of the parts
    // as well as the padding: a swapped reading would give "03.05.1990".
    Finish(s, SexEnum::Male, At(1990, 3, 5));
    s.settingsState->Open();
    EXPECT_EQ(s.settingsUi._birthdayInputField->GetText(), "05.03.1990");
    s.birthdayChooser->SetUIDate(At(1990, 3, 5));
    EXPECT_EQ(s.birthdayUi._birthdayTextField->GetText(), "05.03.1990");
}

TEST(Settings, ThePickersTextIsReadAsTheDateItNames) {
    ProfileScene s;
    // The stored birthday and the onboarding chooser's own default are both 1 January 2000, so
    // neither check below can pass unless the picked date really arrived.
    Finish(s, SexEnum::Male, At(2000, 1, 1));
    // Two controllers share one picker, and each pick answers the one that asked last. The
    // onboarding pick ends in the chooser, which holds the date itself; the settings pick ends in
    // the user data.
    s.startPicker->ShowStart();
    s.picker.Pick("1990/3/5");
    EXPECT_EQ(s.birthdayChooser->GetUserBirthday(), At(1990, 3, 5));
    s.settingsPicker->ShowSettings();
    s.picker.Pick("1990/3/5");
    EXPECT_EQ(s.data.UserBirthday(), At(1990, 3, 5));
}

TEST(Settings, ATextThatIsNoDateChangesNothing) {
    ProfileScene s;
    Finish(s, SexEnum::Male, At(1990, 3, 5));
    s.settingsState->Open();
    // Read after opening, once the page is filled, so the loop compares against the sign's name
    // for 5 March.
    const std::string name = s.settingsUi._zodiacName->GetText();
    // "1990/2/30" and "1990/13/1" have the right shape but name no calendar day, and "12345/1/1"
    // has a five-digit year. One scene serves all the texts, so a text wrongly accepted would also
    // spoil the checks of those after it.
    for (const char* text : {"", "1990/2/30", "5 марта", "1990/13/1", "12345/1/1"}) {
        SCOPED_TRACE(text);
        s.birthdayChooser->SetUIDate(std::string(text));
        s.settings->SetBirthdayDate(text);
        // The chooser never received a valid date here. It therefore stays on its default, with an
        // empty field and a continue button that can't be pressed, while the settings page keeps
        // showing the stored birthday.
        EXPECT_EQ(s.birthdayChooser->GetUserBirthday(), At(2000, 1, 1));
        EXPECT_EQ(s.birthdayUi._birthdayTextField->GetText(), "");
        EXPECT_FALSE(s.birthdayUi._continueButton->Interactable());
        EXPECT_EQ(s.data.UserBirthday(), At(1990, 3, 5));
        EXPECT_EQ(s.settingsUi._birthdayInputField->GetText(), "05.03.1990");
        EXPECT_EQ(s.settingsUi._zodiacName->GetText(), name);
    }
}

TEST(Settings, ANewBirthdayIsStoredAtOnceAndTheSignFollowsWhileTheSexLabelStays) {
    ProfileScene s;
    Finish(s, SexEnum::Female, At(1990, 3, 5));
    s.settingsState->Open();
    EXPECT_EQ(s.settingsUi._zodiacName->GetText(), "Рыбы");
    // A text no fill would write. If the birthday path refilled the whole page, the marker would
    // be replaced by the word for the stored sex.
    s.settingsUi._userSexText->SetText("marker");
    // Opening the page records events of its own; without clearing them the two emptiness checks
    // at the end would fail for the wrong reason.
    s.sink.Events.clear();
    s.sink.Properties.clear();

    s.settingsPicker->ShowSettings();
    s.picker.Pick("1995/7/14");
    // Nothing closes the page or runs a frame between the pick and this check, so saving can't be
    // put off until the page is left.
    EXPECT_EQ(s.Stored().UserBirthday, At(1995, 7, 14));
    EXPECT_EQ(s.settingsUi._birthdayInputField->GetText(), "14.07.1995");
    EXPECT_EQ(s.settingsUi._zodiacName->GetText(), "Рак");
    EXPECT_EQ(s.settings->CurrentUserZodiac()->GetZodiacNum(),
              static_cast<int>(ZodiacEnum::Cancer));
    EXPECT_EQ(s.settingsUi._zodiacDate->GetText(),
              s.settings->CurrentUserZodiac()->GetZodiacTimeZoneToString());
    EXPECT_EQ(s.settingsUi._userSexText->GetText(), "marker");
    // A changed birthday leaves no analytics record, unlike a changed sex, which records
    // Settings_change_gender.
    EXPECT_TRUE(s.sink.Events.empty());
    EXPECT_TRUE(s.sink.Properties.empty());
}

TEST(Settings, TheSexLabelNamesTheStoredSex) {
    // Only the first pair names its type: the element type of the list is deduced from it, and the
    // second brace is converted to it.
    for (auto [sex, word] : {std::pair{SexEnum::Male, "Мужской"}, {SexEnum::Female, "Женский"}}) {
        ProfileScene s;
        Finish(s, sex, At(1990, 3, 5));
        // The fill method is called directly, with the page never opened, so the label depends on
        // the stored sex alone.
        s.settings->SetPagePrefereces();
        EXPECT_EQ(s.settingsUi._userSexText->GetText(), word);
    }
}

TEST(Settings, OpeningRecordsSettingsOpenAfterFillingAndClosingRecordsSettingsCloseBeforeHiding) {
    ProfileScene s;
    Finish(s, SexEnum::Female, At(1990, 3, 5));
    std::string filledAtOpen;
    bool shownAtClose = false;
    // The hook runs at the moment of recording and samples the page in the middle of the
    // transition, which is the only way to see the order. Both samples start with values that fail
    // the checks, so an event that never comes is noticed too.
    s.sink.OnRecord = [&](const std::string& what) {
        if (what == "Settings_open") {
            filledAtOpen = s.settingsUi._birthdayInputField->GetText();
        } else if (what == "Settings_close") {
            shownAtClose = s.settingsRoot->Shown();
        }
    };
    s.pages->SettingsTransactionButton();
    EXPECT_EQ(filledAtOpen, "05.03.1990");
    EXPECT_TRUE(s.settingsRoot->Shown());
    s.pages->MainTransactionButton();
    EXPECT_TRUE(shownAtClose);
    EXPECT_FALSE(s.settingsRoot->Shown());
    std::vector<AmplitudeEnum> settingsEvents;
    // Moving between pages may record other events, so only the two of interest are kept; the
    // comparison then demands exactly one of each, in this order.
    for (AmplitudeEnum e : s.sink.Events) {
        if (e == AmplitudeEnum::Settings_open || e == AmplitudeEnum::Settings_close) {
            settingsEvents.push_back(e);
        }
    }
    EXPECT_EQ(settingsEvents, (std::vector<AmplitudeEnum>{AmplitudeEnum::Settings_open,
                                                          AmplitudeEnum::Settings_close}));
}

TEST(Settings, ShowingThePageHidesTheSexPanel) {
    ProfileScene s;
    Finish(s, SexEnum::Female, At(1990, 3, 5));
    s.pages->SettingsTransactionButton();
    s.settingsSex->OpenChooserFromSettings();
    // Without this the last check could pass on a panel that had never opened.
    ASSERT_TRUE(s.settingsUi._sexChooserPanel->ShownSelf());
    // The page is left with the panel still open and no sex chosen, so the delayed close that
    // follows a choice can't be what hides it.
    s.pages->MainTransactionButton();
    s.pages->SettingsTransactionButton();
    EXPECT_FALSE(s.settingsUi._sexChooserPanel->ShownSelf());
}

TEST(Settings, OpeningTheSexPanelMarksTheStoredSex) {
    ProfileScene s;
    Finish(s, SexEnum::Female, At(1990, 3, 5));
    s.pages->SettingsTransactionButton();
    s.settingsSex->OpenChooserFromSettings();
    EXPECT_TRUE(s.settingsUi._sexChooserPanel->Shown());
    EXPECT_EQ(s.settingsSexUi._femaleButtonImage->GetSprite(), s.sprites._femaleSprite);
    // On opening, the button of the other sex carries no sprite at all. After a press it gets its
    // initial sprite instead, as the next test shows.
    EXPECT_EQ(s.settingsSexUi._maleButtonImage->GetSprite(), nullptr);
}

TEST(Settings, ChoosingFemaleStoresItShowsItAndClosesThePanelAFifthOfASecondLater) {
    ProfileScene s;
    Finish(s, SexEnum::Male, At(1990, 3, 5));
    s.pages->SettingsTransactionButton();
    s.settingsSex->OpenChooserFromSettings();
    // Drops what opening recorded, so the list checked below holds the press's event and nothing
    // else.
    s.sink.Events.clear();
    s.settingsSex->FemaleSettingsButton();
    EXPECT_EQ(s.Stored().UserSex, SexEnum::Female);
    EXPECT_EQ(s.settingsUi._userSexText->GetText(), "Женский");
    EXPECT_EQ(s.settingsSexUi._femaleButtonImage->GetSprite(), s.sprites._femaleSprite);
    EXPECT_EQ(s.settingsSexUi._maleButtonImage->GetSprite(), s.sprites._initialMaleSprite);
    EXPECT_EQ(s.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Settings_change_gender});
    // The two waits bracket the delay: at about 0.15 s the panel is still open, at about 0.25 s it
    // is gone, so the test doesn't depend on the exact frame of closing.
    s.Wait(0.15);
    EXPECT_TRUE(s.settingsUi._sexChooserPanel->ShownSelf());
    s.Wait(0.1);
    EXPECT_FALSE(s.settingsUi._sexChooserPanel->ShownSelf());
}

TEST(Settings, ASecondChoiceWithinTheWaitStoresAgainAndThePanelClosesAtTheFirstWaitsEnd) {
    ProfileScene s;
    Finish(s, SexEnum::Male, At(1990, 3, 5));
    s.pages->SettingsTransactionButton();
    s.settingsSex->OpenChooserFromSettings();
    const double opened = s.scene.Time();
    s.settingsSex->FemaleSettingsButton();
    s.Wait(0.1);
    s.settingsSex->MaleSettingsButton();
    EXPECT_EQ(s.Stored().UserSex, SexEnum::Male);
    EXPECT_EQ(s.settingsUi._userSexText->GetText(), "Мужской");
    // Steps one frame at a time to find the closing moment; the one-second limit ends the loop if
    // the panel never closes.
    while (s.settingsUi._sexChooserPanel->ShownSelf() && s.scene.Time() < opened + 1) {
        s.Frames(1);
    }
    // If the second press, at about 0.1 s, restarted the wait, the panel would close near 0.3 s.
    // The tolerance is one frame at 60 per second plus rounding, since closing can only be seen on
    // a frame boundary.
    EXPECT_NEAR(s.scene.Time() - opened, 0.2, 1.0 / 60 + 1e-6);
}

TEST(Settings, TheDatePickerControllerPassesItsSettingsAndCancellingDeliversNothing) {
    ProfileScene s;
    Finish(s, SexEnum::Male, At(1990, 3, 5));
    s.settingsPicker->Show("1991/4/6");
    EXPECT_TRUE(s.picker.Requests.empty()) << "Show only replaces the preset date";
    s.settingsPicker->ShowSettings();
    // Stops the test here if no request was made, because the next line takes the first one by
    // index.
    ASSERT_EQ(s.picker.Requests.size(), 1u);
    const auto& request = s.picker.Requests[0];
    EXPECT_EQ(request.DefaultDate, "1991/4/6");
    EXPECT_EQ(request.ResultDateFormat, "yyyy/M/d");
    EXPECT_EQ(request.ReceiverName, "SettingsPage");
    EXPECT_EQ(request.ReceiverMethod, "ReceiveResult");
    EXPECT_EQ(request.Style, "android:Theme.DeviceDefault.Light.Dialog.Alert");
    // A dialog cancelled never calls back: nothing changes.
    EXPECT_EQ(s.data.UserBirthday(), At(1990, 3, 5));

    DatePickerController lonely(s.picker);
    lonely.ReceiveResult("1990/3/5"); // no listeners: nothing to do, nothing breaks
}

TEST(CultureDates, TextsReadByTheCulturesRules) {
    struct Case {
        const char* text;
        const char* culture;
        std::optional<engine::DateTime> date;
    };
    // Texts starting with the year read alike in both cultures. Otherwise the culture sets the
    // order: "5/3/1990" in ru-RU and "3/5/1990" in en-US are both 5 March. Slash, dash and dot all
    // work, but not mixed in one text, and blanks around the date are ignored. Two-digit years, a
    // trailing time, year 0 and 29 February outside a leap year give no date.
    const Case cases[] = {
        {"1990/3/5", "ru-RU", At(1990, 3, 5)},   {"1990/3/5", "en-US", At(1990, 3, 5)},
        {"1990-03-05", "ru-RU", At(1990, 3, 5)}, {" 1990.3.5 ", "ru-RU", At(1990, 3, 5)},
        {"05.03.1990", "ru-RU", At(1990, 3, 5)}, {"5/3/1990", "ru-RU", At(1990, 3, 5)},
        {"3/5/1990", "en-US", At(1990, 3, 5)},   {"2024/2/29", "ru-RU", At(2024, 2, 29)},
        {"2023/2/29", "ru-RU", std::nullopt},    {"1990/3", "ru-RU", std::nullopt},
        {"1990/3/5/1", "ru-RU", std::nullopt},   {"1990/3-5", "ru-RU", std::nullopt},
        {"5.3.90", "ru-RU", std::nullopt},       {"1990/3/5 10:00", "ru-RU", std::nullopt},
        {"0000/1/1", "ru-RU", std::nullopt},     {"", "ru-RU", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.culture);
        EXPECT_EQ(ParseCultureDate(c.text, c.culture), c.date);
    }
}

} // namespace
} // namespace selvanor::profile_test
