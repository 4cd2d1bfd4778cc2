#include "pages/main/ForecastSwitcher.h"

#include "engine/Scene.h"
#include "pages/main/MainPage.h"
#include "services/AdsController.h"
#include "services/VibrationManager.h"

#include <cmath>
#include <utility>

namespace selvanor {

void ForecastSwitcher::SetCurrentValue(int currentValue) {
    _currentForecastvalue = currentValue;
    SetCurrentDescription();
}

void ForecastSwitcher::SetCurrentDescription() {
    switch (_currentForecastvalue) {
    case 2:
        _mainPage->OnTomorrowButtonDown();
        break;
    case 1:
        _mainPage->OnTodayButtonDown();
        break;
    case 0:
        _mainPage->OnYesterdayButtonDown();
        break;
    default:
        break;
    }
    _vibrationManager->StartVibration();
}

void ForecastSwitcher::Update(float) {
    engine::Scene* scene = GetScene();
    if (scene == nullptr) {
        return;
    }
    const engine::Input& input = scene->GetInput();
    if (input.TouchCount() < 1) {
        return;
    }
    _currentTouch = input.GetTouch(0);
    if (_currentTouch.phase == engine::TouchPhase::Began) {
        _startTouchPos = _currentTouch.position;
        _touchBegan = true;
        return;
    }
    if (_currentTouch.phase != engine::TouchPhase::Ended) {
        return;
    }
    // A touch that began while the page was away (the tap that brought it back) is no swipe:
    // its start would be another touch's.
    if (!std::exchange(_touchBegan, false)) {
        return;
    }
    _endTouchPos = _currentTouch.position;
    const float dx = _startTouchPos.x - _endTouchPos.x;
    const float dy = _startTouchPos.y - _endTouchPos.y;
    if (std::fabs(dx) < std::fabs(dy)) {
        return;
    }
    // A swipe that changes the day is a counted tap for the ad pacing: towards tomorrow the new
    // day shows first, towards yesterday the tap is counted first.
    if (dx > SwipeThreshold && _currentForecastvalue < 2) {
        ++_currentForecastvalue;
        SetCurrentDescription();
        if (_adsController != nullptr) {
            _adsController->AddNumOfClicksOnClick();
        }
    } else if (dx < -SwipeThreshold && _currentForecastvalue > 0) {
        --_currentForecastvalue;
        if (_adsController != nullptr) {
            _adsController->AddNumOfClicksOnClick();
        }
        SetCurrentDescription();
    }
}

} // namespace selvanor
