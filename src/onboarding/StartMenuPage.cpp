/*
 * Walks a new user through the first-run panels by showing and hiding elements, and finishes in
 * SaveData whichever notification button ends the walk. Opening and closing a panel are separate
 * calls, and apart from AcceptPolicy, moving between panels is left to whoever binds the buttons.
 * Panels and platform services may be absent, but the choosers and managers that SaveData uses
 * must be set.
 */
#include "onboarding/StartMenuPage.h"

#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "navigation/PagesController.h"
#include "services/TimeManager.h"
#include "settings/BirthdayChooser.h"
#include "settings/SexChooser.h"

namespace selvanor {

void StartMenuPage::OnShown() {
    SetShown(_f._policyPanel, true);
    SetShown(SexPanel(), false);
    SetShown(_f._notificationsChooser, false);
    SetShown(BirthdayPanel(), false);
}

void StartMenuPage::AcceptPolicy() {
    _f._amplitudeManager->LogEvent(AmplitudeEnum::Registration_started);
    SetShown(_f._policyPanel, false);
    SexPanelOpen();
}

// Without a quit service the press has no effect and the policy panel stays up.
void StartMenuPage::DeclinePolicy() {
    if (_platform.quit) {
        _platform.quit();
    }
}

void StartMenuPage::ReadPolicy() {
    if (_platform.openAddress) {
        _platform.openAddress(_privacyPolicyAddress);
    } else {
        engine::LogLine("selvanor: no browser service; the privacy policy is at " +
                        _privacyPolicyAddress);
    }
}

void StartMenuPage::SexPanelOpen() {
    _f._amplitudeManager->LogEvent(AmplitudeEnum::Registration_gender);
    SetShown(SexPanel(), true);
}

void StartMenuPage::SexPanelClose() {
    SetShown(SexPanel(), false);
}

// Does not hide the sex panel; SexPanelClose has to be called for that.
void StartMenuPage::BirthdayPanelOpen() {
    SetShown(BirthdayPanel(), true);
}

void StartMenuPage::BirthdayPanelClose() {
    SetShown(BirthdayPanel(), false);
}

void StartMenuPage::NotificationsPanelOpen() {
    SetShown(_f._notificationsChooser, true);
    NotificationsPanelClose();
    _f._timeManager->SetupUsualHoroscopeNotification();
    SaveData();
}

void StartMenuPage::NotificationsPanelClose() {
    SetShown(_f._notificationsChooser, false);
}

void StartMenuPage::NotificationPanelSeldom() {
    Frequency(NotificationEnum::Seldom);
}

void StartMenuPage::NotificationPanelStandart() {
    Frequency(NotificationEnum::Standart);
}

void StartMenuPage::NotificationPanelOften() {
    Frequency(NotificationEnum::Often);
}

void StartMenuPage::NotificationsPanelAccept() {
    SaveData();
}

void StartMenuPage::NotificationsPanelDecline() {
    SaveData();
}

// Shared by the three frequency buttons: the chosen frequency is logged first, then onboarding
// ends through SaveData.
void StartMenuPage::Frequency(NotificationEnum frequency) {
    _f._amplitudeManager->LogRegistraitionNotification(frequency);
    SaveData();
}

// Both answers are read before anything changes. They are stored, and the first-load mark cleared,
// before InitializeMainPage, so the main page opens with the new user data in place. This page
// hides itself last, once its successor has been opened.
void StartMenuPage::SaveData() {
    const engine::DateTime birthday = _f._birthdayChooser->GetUserBirthday();
    const SexEnum sex = _f._sexChooser->GetUserSex();
    _f._dataManager->SetIsFirstLoad(false);
    _f._amplitudeManager->LogRegistraitionBirthday(birthday);
    _f._amplitudeManager->LogRegistraitionGender(sex);
    _f._dataManager->SetUserSex(sex);
    _f._dataManager->SetUserBirthday(birthday);
    _f._pagesController->InitializeMainPage();
    GetElement().SetShown(false);
}

void StartMenuPage::SetShown(engine::Element* panel, bool shown) {
    if (panel != nullptr) {
        panel->SetShown(shown);
    }
}

// The panel is the element the chooser component sits on. A missing chooser gives null, which
// SetShown ignores.
engine::Element* StartMenuPage::SexPanel() const {
    return _f._sexChooser != nullptr ? &_f._sexChooser->GetElement() : nullptr;
}

engine::Element* StartMenuPage::BirthdayPanel() const {
    return _f._birthdayChooser != nullptr ? &_f._birthdayChooser->GetElement() : nullptr;
}

} // namespace selvanor
