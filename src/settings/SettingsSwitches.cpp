/*
 * Keeps the two switches, the services behind them and the preference store in step. At start the
 * stored values go into the services; a click reverses the service's state, stores the result and
 * redraws the labels. The labels are read from the services, not from the store.
 */
#include "settings/SettingsSwitches.h"

#include "core/PreferenceStore.h"
#include "engine/Element.h"
#include "services/PushNotificationManager.h"
#include "services/TimeManager.h"
#include "services/VibrationManager.h"

namespace selvanor {
namespace {

void ShowPair(engine::Element* on, engine::Element* off, bool isOn) {
    if (on != nullptr) {
        on->SetShown(isOn);
    }
    if (off != nullptr) {
        off->SetShown(!isOn);
    }
}

} // namespace

void SettingsSwitches::Start() {
    _vibrationManager->EnableVibro(_preferences->GetInt(VibroKey, 1) != 0);
    // Set before the reminder's start step, which clears old reminders only when on.
    _pushNotificationManager->SetPushNotificationsEnable(
        _preferences->GetInt(PushNotificationsKey, 1) != 0);
    ShowLabels();
}

void SettingsSwitches::SwitchVibroOnClick() {
    const bool on = !_vibrationManager->IsVibroOn();
    // Set before the pulse is asked for: StartVibration does nothing while the flag is off, so
    // switching off is silent.
    _vibrationManager->EnableVibro(on);
    _preferences->SetInt(VibroKey, on ? 1 : 0);
    // A pulse says what "on" feels like.
    _vibrationManager->StartVibration();
    ShowLabels();
}

void SettingsSwitches::SwitchNotificationsOnClick() {
    const bool on = !_pushNotificationManager->IsPushNotificationsEnable();
    _pushNotificationManager->SetPushNotificationsEnable(on);
    _preferences->SetInt(PushNotificationsKey, on ? 1 : 0);
    // The flag must be on by now: with it off no reminder would be sent, yet TimeManager would
    // still store the moment.
    if (on) {
        _timeManager->SetupUsualHoroscopeNotification();
    }
    ShowLabels();
}

void SettingsSwitches::ShowLabels() {
    ShowPair(_labels.vibrationOn, _labels.vibrationOff, _vibrationManager->IsVibroOn());
    ShowPair(_labels.notificationsOn, _labels.notificationsOff,
             _pushNotificationManager->IsPushNotificationsEnable());
}

} // namespace selvanor
