#pragma once
// Ad pacing: counts the taps on the controls that count, across runs, and every
// _numOfShowingAds taps asks the ads service for an interstitial. Each such request also holds
// the review prompt back one step.
//
// The counter is written to the preference store at every counted tap, but its reset at a
// request is kept in memory only: a run that ends right after a request leaves the threshold in
// the store, so the first counted tap of the next run requests again.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace selvanor {

class AdsManager;
class AmplitudeManager;
class AppReviewManager;
class PreferenceStore;

class AdsController : public engine::Component {
public:
    AdsController(AdsManager& adsManager, AmplitudeManager& amplitudeManager,
                  AppReviewManager& appReviewManager, PreferenceStore& preferences,
                  std::int32_t numOfShowingAds = 7)
        : _adsManager(&adsManager), _amplitudeManager(&amplitudeManager),
          _appReviewManager(&appReviewManager), _preferences(&preferences),
          _numOfShowingAds(numOfShowingAds) {}

    // One counted tap.
    void AddNumOfClicksOnClick();
    // Handed to ShowInterstitialAd; comes at once, whether or not an ad was asked to show.
    void StartInterstitialCallback(bool isWatched);

    std::int32_t NumOfClicks() const { return _numOfClicks; }

protected:
    void SetUp() override;

private:
    AdsManager* _adsManager;
    AmplitudeManager* _amplitudeManager;
    AppReviewManager* _appReviewManager;
    PreferenceStore* _preferences;
    std::int32_t _numOfShowingAds;
    std::int32_t _numOfClicks = 0;
    std::string _numOfClicksStr = "numOfClicks";
};

} // namespace selvanor
