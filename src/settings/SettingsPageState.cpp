/*
 * Refreshes the settings page each time its state opens, and logs opening and closing when an
 * analytics component was given.
 */
#include "settings/SettingsPageState.h"

#include "core/AmplitudeManager.h"
#include "engine/Log.h"
#include "settings/SettingsPage.h"

namespace selvanor {

void SettingsPageState::SetUp() {
    _settingsPage = GetComponent<SettingsPage>();
}

void SettingsPageState::Open() {
    PageState::Open();
    // SetUp may have found no page, so it is looked up once more; if there is still none, opening
    // goes on and is logged.
    if (_settingsPage == nullptr) {
        _settingsPage = GetComponent<SettingsPage>();
    }
    if (_settingsPage == nullptr) {
        engine::LogLine("selvanor: the settings page state has no settings page on its element");
    } else {
        _settingsPage->SetPagePrefereces();
    }
    if (_amplitudeManager != nullptr) {
        _amplitudeManager->LogEvent(AmplitudeEnum::Settings_open);
    }
}

void SettingsPageState::Close() {
    if (_amplitudeManager != nullptr) {
        _amplitudeManager->LogEvent(AmplitudeEnum::Settings_close);
    }
    PageState::Close();
}

} // namespace selvanor
