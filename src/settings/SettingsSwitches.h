#pragma once
// The settings page's two switches, vibration and the daily reminder, remembered across runs in
// the preference store ("vibroEnabled", "pushNotificationsEnabled": 1 on, 0 off; on when never
// set). Each switch shows one of two captioned labels, so its word follows the language.

#include "engine/Component.h"

#include <string_view>

namespace engine {
class Element;
}

namespace selvanor {

class PreferenceStore;
class PushNotificationManager;
class TimeManager;
class VibrationManager;

class SettingsSwitches : public engine::Component {
public:
    static constexpr std::string_view VibroKey = "vibroEnabled";
    static constexpr std::string_view PushNotificationsKey = "pushNotificationsEnabled";

    struct Labels {
        engine::Element* vibrationOn = nullptr;
        engine::Element* vibrationOff = nullptr;
        engine::Element* notificationsOn = nullptr;
        engine::Element* notificationsOff = nullptr;
    };

    SettingsSwitches(PreferenceStore& preferences, VibrationManager& vibrationManager,
                     PushNotificationManager& pushNotificationManager, TimeManager& timeManager,
                     Labels labels)
        : _preferences(&preferences), _vibrationManager(&vibrationManager),
          _pushNotificationManager(&pushNotificationManager), _timeManager(&timeManager),
          _labels(labels) {}

    void SwitchVibroOnClick();
    // Off takes back the pending reminder; on schedules one at once.
    void SwitchNotificationsOnClick();

protected:
    // Applies the remembered choices; runs before the reminder's own start step.
    void Start() override;
    void OnShown() override { ShowLabels(); }

private:
    void ShowLabels();

    PreferenceStore* _preferences;
    VibrationManager* _vibrationManager;
    PushNotificationManager* _pushNotificationManager;
    TimeManager* _timeManager;
    Labels _labels;
};

} // namespace selvanor
