#pragma once
// The app's only door to the ad-mediation service. It starts the service (only when the network
// is reachable at set-up), keeps one interstitial and one rewarded ad requested, shows an
// interstitial when the ad pacing asks, and runs the rewarded flow that unlocks content: the
// caller hands over a callback and learns through one boolean whether the video was watched to
// its end.
//
// Put it on an element that stays shown: its waits are routines of the component.
//
// Rewarded flow of one request:
//   no network          -> BadNetwork message, callback(false)
//   ad not ready        -> AdsPending message, readiness tested once a second up to
//                          _waitingLimit; then the ad is shown, or NotAvailableReward and
//                          callback(false)
//   ad ready            -> shown; callback(true) on close after completion, false otherwise
// A new request replaces the one in progress: only the new caller is answered, and no callback
// is ever called twice.

#include "engine/AdMediation.h"
#include "engine/Component.h"
#include "services/RewardVideoService.h"

#include <functional>
#include <string>

namespace engine {
class NetworkReachability;
}

namespace selvanor {

class FailedPanel;

class AdsManager : public engine::Component, public RewardVideoService {
public:
    using AdCallback = std::function<void(bool)>;

    struct Settings {
        // Seconds the rewarded flow waits for an ad that is not ready.
        float _waitingLimit = 5.0f;
        // The ad-mediation account's application key (a setting, see AppSettings).
        std::string _appKey;
    };

    AdsManager(engine::AdMediationService& service, const engine::NetworkReachability& network,
               FailedPanel& failedObject, Settings settings)
        : _service(&service), _network(&network), _failedObject(&failedObject),
          _settings(std::move(settings)), _waitingLimit(_settings._waitingLimit) {}

    // Calls back at once, before the ad ends: true if an interstitial was asked to show.
    void ShowInterstitialAd(const AdCallback& onEndInterestitial);
    // Calls back once: true when the video was watched to its end and closed, false otherwise.
    void ShowRewardVideo(AdCallback onEndVideo) override;

    // Service events and the manager's completion listener.
    void InterstitialAdLoadFailedEvent(const std::string& error);
    void InterstitialAdClosedEvent();
    void RewardedAdSuccess();
    void RewardedAdFailed(const std::string& error);
    void RewardedAdClosedEvent();
    void OnInitializeResult(bool success, const std::string& error);

    bool IsStarted() const { return _manager != 0; }
    const std::string& AppKey() const { return _appKey; }
    float WaitingLimit() const { return _waitingLimit; }

protected:
    void SetUp() override;

private:
    void PrepareAppKey();
    void Initialize();
    void LoadAds();
    bool IsReady(engine::AdType type) const;
    void ShowRewarded(AdCallback onEndVideo);
    void StopWaiting();
    engine::Routine ShowNotReadyRewardedCor(AdCallback onEndVideo);
    engine::Routine LoadInterstitial();

    engine::AdMediationService* _service;
    const engine::NetworkReachability* _network;
    FailedPanel* _failedObject;
    Settings _settings;
    float _waitingLimit;
    std::string _appKey;
    AdCallback _onEndVideo;
    bool _isRewardVideoEnds = false;
    engine::AdManagerHandle _manager = 0;
    engine::RoutineScheduler::RoutineId _waitRoutine = 0;
};

} // namespace selvanor
