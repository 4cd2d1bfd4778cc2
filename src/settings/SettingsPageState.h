#pragma once
// The settings page's state: opening fills the page, then records the opening; closing records
// the closing, then hides the page.

#include "navigation/PageState.h"

namespace selvanor {

class AmplitudeManager;
class SettingsPage;

class SettingsPageState : public PageState {
public:
    // The scene's one analytics component lives outside the engine's scene, so the scene hands
    // it in when it is assembled.
    explicit SettingsPageState(AmplitudeManager* amplitudeManager = nullptr)
        : _amplitudeManager(amplitudeManager) {}

    void Open() override;
    void Close() override;

protected:
    // The page sits on the same element.
    void SetUp() override;

private:
    SettingsPage* _settingsPage = nullptr;
    AmplitudeManager* _amplitudeManager;
};

} // namespace selvanor
