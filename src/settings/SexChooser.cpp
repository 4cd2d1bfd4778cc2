/*
 * Handles the choice of sex for two uses of the panel. The onboarding buttons only hold the choice
 * here and enable the continue button; the settings buttons write it to the profile, refresh the
 * settings page, log the change and close the panel after a delay. In both, the chosen button gets
 * its selected sprite and the other its initial one.
 */
#include "settings/SexChooser.h"

#include "core/AmplitudeManager.h"
#include "core/DataManager.h"
#include "engine/Button.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "settings/SettingsPage.h"

namespace selvanor {

void SexChooser::MaleButton() {
    SetSex(SexEnum::Male);
    _ui._maleButtonImage->SetSprite(_sprites._maleSprite);
    _ui._femaleButtonImage->SetSprite(_sprites._initialFemaleSprite);
}

void SexChooser::FemaleButton() {
    SetSex(SexEnum::Female);
    _ui._femaleButtonImage->SetSprite(_sprites._femaleSprite);
    _ui._maleButtonImage->SetSprite(_sprites._initialMaleSprite);
}

void SexChooser::SetSex(SexEnum sexEnum) {
    _userSex = sexEnum;
    // The continue button is optional; the two button images are not.
    if (_ui._continueButton != nullptr) {
        _ui._continueButton->SetInteractable(true);
    }
}

void SexChooser::OpenChooserFromSettings() {
    GetElement().SetShown(true);
    // Without a profile the panel still opens, with its sprites untouched.
    if (_services._dataManager == nullptr) {
        return;
    }
    if (_services._dataManager->UserSex() == SexEnum::Female) {
        _ui._femaleButtonImage->SetSprite(_sprites._femaleSprite);
    } else {
        _ui._maleButtonImage->SetSprite(_sprites._maleSprite);
    }
}

void SexChooser::MaleSettingsButton() {
    ChooseInSettings(SexEnum::Male);
}

void SexChooser::FemaleSettingsButton() {
    ChooseInSettings(SexEnum::Female);
}

void SexChooser::ChooseInSettings(SexEnum sex) {
    // Leaves before anything changes, so the sprites stay and the panel remains open.
    if (_services._dataManager == nullptr) {
        engine::LogLine("selvanor: the sex panel has no profile to store the choice in");
        return;
    }
    const bool male = sex == SexEnum::Male;
    _ui._maleButtonImage->SetSprite(male ? _sprites._maleSprite : _sprites._initialMaleSprite);
    _ui._femaleButtonImage->SetSprite(male ? _sprites._initialFemaleSprite
                                           : _sprites._femaleSprite);
    // Stored before the refresh, because SetPagePrefereces reads the sex from the profile.
    _services._dataManager->SetUserSex(sex);
    if (_services._settingsPage != nullptr) {
        _services._settingsPage->SetPagePrefereces();
    }
    if (_services._amplitudeManager != nullptr) {
        _services._amplitudeManager->LogEvent(AmplitudeEnum::Settings_change_gender);
    }
    // The panel stays usable during the wait, so a second choice before it closes is stored too.
    StartRoutine(WaitForClosing());
}

engine::Routine SexChooser::WaitForClosing() {
    co_await engine::WaitForSeconds(ClosingDelaySeconds);
    // Hiding stops every other wait of this panel, so an earlier wait closes it for all.
    GetElement().SetShown(false);
}

} // namespace selvanor
