/*
 * Counts presses and, on crossing the threshold, asks the store for review information and then
 * launches the dialog with it. Start has to run before the first press, or the stored count would
 * be overwritten by one counted from 0.
 */
#include "services/AppReviewManager.h"

#include "core/AmplitudeManager.h"
#include "core/PreferenceStore.h"
#include "engine/StoreReview.h"

namespace selvanor {

AppReviewManager::AppReviewManager(AmplitudeManager& amplitudeManager, PreferenceStore& preferences,
                                   engine::StoreReviewService& reviewService)
    : _amplitudeManager(&amplitudeManager), _preferences(&preferences),
      _reviewService(&reviewService) {}

// Defined here because unique_ptr needs the complete ReviewClient type to destroy it, and the
// header only declares it.
AppReviewManager::~AppReviewManager() = default;

void AppReviewManager::Start() {
    _countOfTouches = _preferences->GetInt(_countOfTouchesStr, 0);
}

void AppReviewManager::AddCountOfTouchesOnClick() {
    const std::int32_t n = _countOfTouches;
    if (IsAllowToShow && n > Threshold) {
        return;
    }
    // At 20 the count drops to 17, so the fourth allowed press after that reaches 21. Below 20 the
    // flag is not used up and waits for the count to get there.
    if (!IsAllowToShow && n >= Threshold) {
        _countOfTouches = n - HoldBack;
        IsAllowToShow = true;
        return;
    }
    _countOfTouches = n + 1;
    _preferences->SetInt(_countOfTouchesStr, _countOfTouches);
    if (_countOfTouches > Threshold) {
        _countOfTouches += Jump;
        _preferences->SetInt(_countOfTouchesStr, _countOfTouches);
        LaunchReview();
    }
}

void AppReviewManager::LaunchReview() {
    _reviewClient = _reviewService->CreateClient();
    if (!_reviewClient) {
        return;
    }
    // Identifies this attempt: an answer from a client that has since been replaced no longer
    // matches and is dropped.
    engine::ReviewClient* client = _reviewClient.get();
    client->RequestReviewFlow(
        [this, client](std::optional<engine::ReviewFlowInfo> info, int errorCode) {
            // The prompt is not tried again: the counter is already past the threshold.
            if (errorCode != 0 || !info || client != _reviewClient.get()) {
                return;
            }
            _amplitudeManager->LogEvent(AmplitudeEnum::Rate_App_Show);
            client->LaunchReviewFlow(*info);
        });
}

} // namespace selvanor
