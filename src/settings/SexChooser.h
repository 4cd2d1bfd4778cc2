#pragma once
// The two-button sex panel. In the onboarding it only holds the choice; on the settings page a
// choice is stored at once, the page is refreshed and the panel closes itself 0.2 s later.

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Sprite;
} // namespace engine

namespace selvanor {

class AmplitudeManager;
class DataManager;
class SettingsPage;

class SexChooser : public engine::Component {
public:
    struct Elements {
        engine::Image* _femaleButtonImage = nullptr;
        engine::Image* _maleButtonImage = nullptr;
        // Onboarding only; null on the settings page.
        engine::Button* _continueButton = nullptr;
    };
    struct Sprites {
        std::shared_ptr<const engine::Sprite> _femaleSprite;
        std::shared_ptr<const engine::Sprite> _maleSprite;
        std::shared_ptr<const engine::Sprite> _initialMaleSprite;
        std::shared_ptr<const engine::Sprite> _initialFemaleSprite;
    };
    // Settings use only; null in the onboarding.
    struct Services {
        DataManager* _dataManager = nullptr;
        SettingsPage* _settingsPage = nullptr;
        AmplitudeManager* _amplitudeManager = nullptr;
    };

    static constexpr double ClosingDelaySeconds = 0.2;

    SexChooser(Elements elements, Sprites sprites) : _ui(elements), _sprites(std::move(sprites)) {}
    SexChooser(Elements elements, Sprites sprites, Services services)
        : _ui(elements), _sprites(std::move(sprites)), _services(services) {}
    // Sprites follow the theme, so the scene may hand in new ones.
    void SetSprites(Sprites sprites) { _sprites = std::move(sprites); }

    // Onboarding: select without storing.
    void MaleButton();
    void FemaleButton();
    void SetSex(SexEnum sexEnum);
    SexEnum GetUserSex() const { return _userSex; }

    // Settings: show the panel with the stored sex marked; store a choice at once.
    void OpenChooserFromSettings();
    void MaleSettingsButton();
    void FemaleSettingsButton();

private:
    void ChooseInSettings(SexEnum sex);
    engine::Routine WaitForClosing();

    Elements _ui;
    Sprites _sprites;
    Services _services;
    SexEnum _userSex = SexEnum::Male;
};

} // namespace selvanor
