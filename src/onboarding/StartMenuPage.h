#pragma once
// The first-run page: the privacy policy, the sex panel, the birthday panel and the notifications
// step, one panel at a time. The last step stores the answers, clears the first-load mark, hands
// over to the main page and hides the page.

#include "core/Enums.h"
#include "engine/Component.h"

#include <functional>
#include <string>

namespace engine {
class Element;
}

namespace selvanor {

class AmplitudeManager;
class BirthdayChooser;
class DataManager;
class PagesController;
class SexChooser;
class TimeManager;

class StartMenuPage : public engine::Component {
public:
    struct Fields {
        SexChooser* _sexChooser = nullptr;
        engine::Element* _notificationsChooser = nullptr;
        BirthdayChooser* _birthdayChooser = nullptr;
        engine::Element* _policyPanel = nullptr;
        DataManager* _dataManager = nullptr;
        TimeManager* _timeManager = nullptr;
        AmplitudeManager* _amplitudeManager = nullptr;
        PagesController* _pagesController = nullptr;
    };
    // The platform services the page hands work to.
    struct Platform {
        // Ends the application at once.
        std::function<void()> quit;
        // Opens a web address in the system browser.
        std::function<void(const std::string&)> openAddress;
    };

    StartMenuPage(Fields fields, Platform platform, std::string privacyPolicyAddress)
        : _f(fields), _platform(std::move(platform)),
          _privacyPolicyAddress(std::move(privacyPolicyAddress)) {}

    void AcceptPolicy();
    void DeclinePolicy();
    void ReadPolicy();
    void SexPanelOpen();
    void SexPanelClose();
    void BirthdayPanelOpen();
    void BirthdayPanelClose();
    void NotificationsPanelOpen();
    void NotificationsPanelClose();
    void NotificationPanelSeldom();
    void NotificationPanelStandart();
    void NotificationPanelOften();
    void NotificationsPanelAccept();
    void NotificationsPanelDecline();

protected:
    // Every showing starts again at the policy.
    void OnShown() override;

private:
    void SaveData();
    void Frequency(NotificationEnum frequency);
    static void SetShown(engine::Element* panel, bool shown);
    engine::Element* SexPanel() const;
    engine::Element* BirthdayPanel() const;

    Fields _f;
    Platform _platform;
    std::string _privacyPolicyAddress;
};

} // namespace selvanor
