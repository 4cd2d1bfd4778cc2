/*
 * A counted tap is handled in one call: count, store, compare, then request an interstitial.
 */
#include "services/AdsController.h"

#include "core/AmplitudeManager.h"
#include "core/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/AppReviewManager.h"

namespace selvanor {

void AdsController::SetUp() {
    _numOfClicks = _preferences->GetInt(_numOfClicksStr, 0);
}

void AdsController::AddNumOfClicksOnClick() {
    ++_numOfClicks;
    _preferences->SetInt(_numOfClicksStr, _numOfClicks);
    // With the default of 7, a count of 6 becomes 7 and requests an ad.
    if (_numOfClicks >= _numOfShowingAds) {
        _numOfClicks = 0;
        // Stays false until the review manager has stepped its own count back.
        _appReviewManager->IsAllowToShow = false;
        _adsManager->ShowInterstitialAd(
            [this](bool isWatched) { StartInterstitialCallback(isWatched); });
    }
}

void AdsController::StartInterstitialCallback(bool) {
    _amplitudeManager->LogEvent(AmplitudeEnum::Ads_interstitial_show);
}

} // namespace selvanor
