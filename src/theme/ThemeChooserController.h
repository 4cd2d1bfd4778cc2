#pragma once
// The theme picker: marks the theme in use, shows which themes are still locked, applies an open
// theme at once and opens a locked one after a rewarded video watched to its end. The open flags
// and the theme in use live in the profile, so an opened theme stays open across runs. After a
// change it repaints every themed and seasonal image and text on screen and raises
// ThemeChoosedAction.

#include "core/Enums.h"
#include "core/MulticastAction.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace selvanor {

class AmplitudeManager;
class DataManager;
class RewardVideoService;
class ThemeButton;

class ThemeChooserController : public engine::Component {
public:
    struct Services {
        DataManager* _dataManager = nullptr;
        AmplitudeManager* _amplitudeManager = nullptr;
        RewardVideoService* _adsManager = nullptr;
    };
    // The two selection marks, authored with the scene.
    struct Marks {
        std::shared_ptr<const engine::Sprite> _ellipseOff;
        std::shared_ptr<const engine::Sprite> _ellipseOn;
    };

    ThemeChooserController(Services services, Marks marks, std::vector<ThemeButton*> themeButtons)
        : _services(services), _marks(std::move(marks)), _themeButtons(std::move(themeButtons)) {}

    // The tap on a theme button; the scene binds each button with its theme's ThemeEnum value.
    void SetThemeOnClick(int indexOfTheme);
    void ThemeRewardCallback(bool isWatched);
    void SetThemeChoosedTheme(ThemeEnum themeEnum);
    void SetAllThemes();
    void ApplyTheme();
    void OnDataLoaded();

    // Raised after every applied change; pages that paint sprites of their own subscribe while
    // they are shown.
    MulticastAction<> ThemeChoosedAction;

    ThemeEnum CurrentTheme() const { return _currentTheme; }
    ThemeEnum ChoosedTheme() const { return _choosedTheme; }
    const std::vector<ThemeButton*>& ThemeButtons() const { return _themeButtons; }

protected:
    void SetUp() override;

private:
    Services _services;
    Marks _marks;
    std::vector<ThemeButton*> _themeButtons;
    ThemeEnum _currentTheme = ThemeEnum::LigthTheme;
    ThemeEnum _choosedTheme = ThemeEnum::LigthTheme;
};

} // namespace selvanor
