#pragma once
// Changes the main page's day with a horizontal swipe: a finger moving left shows one day later,
// moving right one day earlier. It reads the device's touch list every frame while active and
// does not depend on the touch hitting any control.

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Input.h"

namespace selvanor {

class AdsController;
class MainPage;
class VibrationManager;

class ForecastSwitcher : public engine::Component {
public:
    // Horizontal travel, in screen pixels, that a swipe must exceed.
    static constexpr float SwipeThreshold = 40.0f;

    ForecastSwitcher(MainPage& mainPage, VibrationManager& vibrationManager)
        : _mainPage(&mainPage), _vibrationManager(&vibrationManager) {}

    // Back to today; changes nothing on the page.
    void SetDafaultValues() { _currentForecastvalue = 1; }
    // Selects a day by number (0 yesterday, 1 today, 2 tomorrow), without a bounds test.
    void SetCurrentValue(int currentValue);
    // Asks the page to show the selected day, then pulses.
    void SetCurrentDescription();

    int CurrentForecastValue() const { return _currentForecastvalue; }
    // The ad pacing that counts the swipes that change the day; none counts nothing.
    void SetAdsController(AdsController* adsController) { _adsController = adsController; }

protected:
    void Start() override { _currentForecastvalue = 1; }
    void Update(float deltaSeconds) override;
    void OnHidden() override { _touchBegan = false; }

private:
    MainPage* _mainPage;
    VibrationManager* _vibrationManager;
    AdsController* _adsController = nullptr;
    int _currentForecastvalue = 1;
    engine::Touch _currentTouch;
    engine::Vec2 _startTouchPos;
    engine::Vec2 _endTouchPos;
    bool _touchBegan = false;
};

} // namespace selvanor
