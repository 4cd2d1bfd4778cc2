// The first-run page: the panels in their order, the continue buttons, declining and reading
// the policy, and the endings that store the profile and hand over to the main page.

#include "core/SaveStore.h"
#include "parts/ProfileFixture.h"

#include <gtest/gtest.h>

namespace selvanor::profile_test {
namespace {

// Asks the element for its own state through ShownSelf, while the page checks in these tests
// mostly use Shown. The panels are compared this way so that each one's own setting is what
// counts.
bool Shown(const engine::Element* e) {
    return e->ShownSelf();
}

// Walks forward to the birthday panel, then hides and shows the page again. Showing it has to put
// the panels back to their opening state without touching the sex chooser's answer.
TEST(Onboarding, AFirstStartShowsThePolicyAloneAndAShowingAgainStartsThereOnceMore) {
    ProfileScene s;
    s.Start();
    ASSERT_TRUE(s.startPage->Shown());
    EXPECT_TRUE(Shown(s.policy));
    EXPECT_FALSE(Shown(s.sexPanel));
    EXPECT_FALSE(Shown(s.birthdayPanel));
    EXPECT_FALSE(Shown(s.notificationsPanel));

    // The walk has to leave the policy behind first. With no step taken, the policy would still be
    // on screen from the first start and the checks after the second showing would prove nothing.
    s.startMenu->AcceptPolicy();
    s.sexChooser->FemaleButton();
    s.startMenu->SexPanelClose();
    s.startMenu->BirthdayPanelOpen();
    ASSERT_TRUE(Shown(s.birthdayPanel));
    s.startPage->SetShown(false);
    s.startPage->SetShown(true);
    EXPECT_TRUE(Shown(s.policy));
    EXPECT_FALSE(Shown(s.sexPanel));
    EXPECT_FALSE(Shown(s.birthdayPanel));
    // The answers held so far stay.
    EXPECT_EQ(s.sexChooser->GetUserSex(), SexEnum::Female);
}

TEST(Onboarding, AcceptingThePolicyOpensTheSexPanelWithTheTwoRegistrationEvents) {
    ProfileScene s;
    s.Start();
    // Drops whatever Start recorded, because the comparison below is with the complete list of
    // events.
    s.sink.Events.clear();
    s.startMenu->AcceptPolicy();
    EXPECT_FALSE(Shown(s.policy));
    EXPECT_TRUE(Shown(s.sexPanel));
    // Compares order and count together: the started event must come before the gender event, and
    // a third event would fail as well.
    EXPECT_EQ(s.sink.Events, (std::vector<AmplitudeEnum>{AmplitudeEnum::Registration_started,
                                                         AmplitudeEnum::Registration_gender}));
}

// Declining raises the quit count to one and leaves neither the profile record nor the
// "UsualHoroscopeTime" key behind. With no record to read, Stored still reports the first-load
// mark as set, and that mark is what makes the next start onboard.
TEST(Onboarding, DecliningQuitsAtOnceWithNothingStoredSoTheNextStartOnboardsAgain) {
    {
        ProfileScene s;
        s.Start();
        s.startMenu->DeclinePolicy();
        EXPECT_EQ(s.quits, 1);
        EXPECT_FALSE(s.data.Store().Exists(DataManager::IDENTIFIER));
        EXPECT_FALSE(s.data.Store().Exists("UsualHoroscopeTime"));
        EXPECT_TRUE(s.notifications.Pending.empty());
        EXPECT_TRUE(s.Stored().IsFirstLoad);
    }
}

TEST(Onboarding, ReadingThePolicyOpensItsAddressAndLeavesThePolicyOnScreen) {
    ProfileScene s;
    s.Start();
    s.startMenu->ReadPolicy();
    EXPECT_EQ(s.opened, (std::vector<std::string>{"https://selvanor.example.org/privacy"}));
    EXPECT_TRUE(Shown(s.policy));
    EXPECT_FALSE(Shown(s.sexPanel));
}

// Pressing either sex button enables the sex panel's continue button, and changing the answer
// keeps it enabled. The birthday button is independent: it stays off through both sex choices and
// comes on after a date is picked.
TEST(Onboarding, ContinueButtonsWaitForTheFirstChoiceAndStayEnabled) {
    ProfileScene s;
    s.Start();
    EXPECT_FALSE(s.sexUi._continueButton->Interactable());
    EXPECT_FALSE(s.birthdayUi._continueButton->Interactable());
    s.sexChooser->MaleButton();
    EXPECT_TRUE(s.sexUi._continueButton->Interactable());
    s.sexChooser->FemaleButton();
    EXPECT_TRUE(s.sexUi._continueButton->Interactable());
    EXPECT_FALSE(s.birthdayUi._continueButton->Interactable());
    // Empties the request list so that it holds just what ShowStart asks for.
    s.picker.Requests.clear();
    s.startPicker->ShowStart();
    s.picker.Pick("1990/3/5");
    EXPECT_TRUE(s.birthdayUi._continueButton->Interactable());
}

// Male is the answer before any press. After a choice the chosen button carries its selected
// picture and the other goes back to its initial one, while the answer lives in the chooser alone
// until an ending of the page stores it.
TEST(Onboarding, TheSexButtonsStoreNothingAndMarkTheChoice) {
    ProfileScene s;
    s.Start();
    EXPECT_EQ(s.sexChooser->GetUserSex(), SexEnum::Male);
    s.sexChooser->FemaleButton();
    EXPECT_EQ(s.sexChooser->GetUserSex(), SexEnum::Female);
    EXPECT_EQ(s.sexUi._femaleButtonImage->GetSprite(), s.sprites._femaleSprite);
    EXPECT_EQ(s.sexUi._maleButtonImage->GetSprite(), s.sprites._initialMaleSprite);
    EXPECT_FALSE(s.data.Store().Exists(DataManager::IDENTIFIER));
}

// Every way the last step can end stores the same answers and opens the main page; only the
// frequency buttons record a frequency, and only the step that opens the panel schedules.
TEST(Onboarding, EveryEndingStoresTheAnswersAndHandsOverToTheMainPage) {
    // One row per ending. The handler is a member pointer, so a single walk through the page
    // serves all rows and just the last call differs.
    struct Ending {
        const char* name;
        void (StartMenuPage::*handler)();
        const char* frequency; // the property set's value, or null for none
        // Tells whether one notification must be pending and the "UsualHoroscopeTime" key must
        // exist afterwards. Both follow the same flag, so they are expected together or not at
        // all.
        bool schedules;
    };
    const Ending endings[] = {
        {"NotificationsPanelOpen", &StartMenuPage::NotificationsPanelOpen, nullptr, true},
        {"NotificationPanelSeldom", &StartMenuPage::NotificationPanelSeldom, "Seldom", false},
        {"NotificationPanelStandart", &StartMenuPage::NotificationPanelStandart, "Standart", false},
        {"NotificationPanelOften", &StartMenuPage::NotificationPanelOften, "Often", false},
        {"NotificationsPanelAccept", &StartMenuPage::NotificationsPanelAccept, nullptr, false},
        {"NotificationsPanelDecline", &StartMenuPage::NotificationsPanelDecline, nullptr, false},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Each ending needs a fresh scene: the previous one has already cleared the first-load
        // mark and moved on to the main page.
        ProfileScene s;
        s.Start();
        s.startMenu->AcceptPolicy();
        s.sexChooser->FemaleButton();
        s.startMenu->SexPanelClose();
        s.startMenu->BirthdayPanelOpen();
        s.startPicker->ShowStart();
        // The picked text reads as year, month, day, so "1995/7/14" must come back from storage as
        // At(1995, 7, 14).
        s.picker.Pick("1995/7/14");
        s.startMenu->BirthdayPanelClose();
        // Clears the sets recorded on the way here, so that the search below sees what the ending
        // itself records.
        s.sink.Properties.clear();
        (s.startMenu->*ending.handler)();

        const PlayerData stored = s.Stored();
        EXPECT_FALSE(stored.IsFirstLoad);
        EXPECT_EQ(stored.UserSex, SexEnum::Female);
        EXPECT_EQ(stored.UserBirthday, At(1995, 7, 14));
        EXPECT_EQ(s.machine->CurrentPageState, s.mainState);
        EXPECT_TRUE(s.mainState->Page().Shown());
        EXPECT_FALSE(s.startPage->ShownSelf());
        EXPECT_FALSE(Shown(s.notificationsPanel));

        // Endings record other property sets too, so the frequency is looked up by its operation
        // name instead of by position.
        bool frequencyRecorded = false;
        for (const auto& [operation, properties] : s.sink.Properties) {
            if (operation == "LogRegistraitionNotification") {
                frequencyRecorded = true;
                // Must come before the value comparison: for a row without a frequency it stops
                // the test instead of comparing text with a null pointer.
                ASSERT_NE(ending.frequency, nullptr);
                ASSERT_EQ(properties.size(), 1u);
                EXPECT_EQ(properties[0].second, ending.frequency);
            }
        }
        // Catches the opposite case, a row such as "Seldom" whose set was not recorded and so left
        // the loop without any check.
        EXPECT_EQ(frequencyRecorded, ending.frequency != nullptr);
        EXPECT_EQ(s.notifications.Pending.size(), ending.schedules ? 1u : 0u);
        EXPECT_EQ(s.data.Store().Exists("UsualHoroscopeTime"), ending.schedules);
    }
}

// No sex button is pressed and no date is picked, so what gets stored are the choosers' starting
// values. The first-load mark is cleared all the same, which means untouched answers still count
// as a finished onboarding.
TEST(Onboarding, UntouchedChoosersStoreMaleAndTheFirstOfJanuary2000) {
    ProfileScene s;
    s.Start();
    s.startMenu->AcceptPolicy();
    s.startMenu->SexPanelClose();
    s.startMenu->BirthdayPanelOpen();
    s.startMenu->BirthdayPanelClose();
    s.startMenu->NotificationsPanelOpen();
    const PlayerData stored = s.Stored();
    EXPECT_EQ(stored.UserSex, SexEnum::Male);
    EXPECT_EQ(stored.UserBirthday, At(2000, 1, 1));
    EXPECT_FALSE(stored.IsFirstLoad);
}

// The first write already clears the first-load mark; the sex and the birthday follow in two
// more writes, and the main page opens only after all three.
TEST(Onboarding, SaveDataWritesTheMarkFirstThenTheSexThenTheBirthday) {
    ProfileScene s;
    s.Start();
    s.startMenu->AcceptPolicy();
    s.sexChooser->FemaleButton();
    s.startPicker->ShowStart();
    s.picker.Pick("1995/7/14");

    std::vector<std::pair<std::string, PlayerData>> seen;
    // Runs while the save is still in progress and reads the profile back from storage at the
    // moment of each record. These snapshots show which writes had been made by then, which the
    // final state can't tell.
    s.sink.OnRecord = [&](const std::string& what) {
        if (what == "LogRegistraitionBirthday" || what == "LogRegistraitionGender") {
            seen.emplace_back(what, s.Stored());
        }
    };
    s.mainState->Page().SetShown(false);
    s.startMenu->NotificationsPanelOpen();
    ASSERT_EQ(seen.size(), 2u);
    // Both records fall between the first write and the other two. The mark is already cleared,
    // yet the sex is still Male although Female was chosen, and the birthday is not yet the picked
    // one. Moving either answer's write ahead of the records would fail here.
    for (const auto& [what, stored] : seen) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(stored.IsFirstLoad);
        EXPECT_EQ(stored.UserSex, SexEnum::Male);
        EXPECT_NE(stored.UserBirthday, At(1995, 7, 14));
    }
    // The birthday is recorded before the gender, although the sex is written first.
    EXPECT_EQ(seen[0].first, "LogRegistraitionBirthday");
    // Once the handler has returned, the two remaining writes are in storage.
    EXPECT_EQ(s.Stored().UserSex, SexEnum::Female);
    EXPECT_EQ(s.Stored().UserBirthday, At(1995, 7, 14));
}

TEST(Onboarding, ASecondStartAfterOnboardingNeverShowsTheFirstRunPage) {
    ProfileScene first;
    first.Start();
    first.startMenu->AcceptPolicy();
    // Ends onboarding straight after the policy; the sex and birthday steps are not needed for the
    // mark to be cleared.
    first.startMenu->NotificationsPanelOpen();
    ASSERT_FALSE(first.Stored().IsFirstLoad);

    ProfileScene second;
    // The copy must come before second.Start(), so that the second scene starts on the finished
    // profile. Existing files are overwritten in case building the second scene has already put
    // some in its folder.
    std::filesystem::copy(first.dir.Path(), second.dir.Path(),
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
    second.Start();
    EXPECT_FALSE(second.startPage->Shown());
    EXPECT_EQ(second.machine->CurrentPageState, second.mainState);
}

} // namespace
} // namespace selvanor::profile_test
