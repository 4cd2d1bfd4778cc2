/*
 * SetUp starts the service, and the completion listener then loads both kinds of ad and subscribes
 * to the events. A rewarded request passes through two stages: while no ad is ready its callback
 * lives in the waiting coroutine marked by _waitRoutine, and once the ad is shown it sits in
 * _onEndVideo until a close or failure event takes it out. Interstitials keep no such state,
 * because their caller is answered before ShowInterstitialAd returns.
 */
#include "services/AdsManager.h"

#include "engine/Log.h"
#include "engine/NetworkReachability.h"
#include "services/FailedPanel.h"

#include <utility>

namespace selvanor {

void AdsManager::SetUp() {
    PrepareAppKey();
    Initialize();
}

void AdsManager::PrepareAppKey() {
    // Held for the account; the service identifies the app through its configured manager id.
    _appKey = _settings._appKey;
}

void AdsManager::Initialize() {
    if (!_network->IsReachable()) {
        // No later attempt: the service stays unstarted for this run.
        return;
    }
    // The handlers change members and the panel without locks, so the events have to arrive on the
    // main thread.
    _service->SetEventCallbacksOnMainThread(true);
    _service->StartEventDispatcher();
    const auto ids = _service->ConfiguredManagerIds();
    if (ids.empty()) {
        engine::LogLine("selvanor: the ad service has no configured manager; ads stay off");
        return;
    }
    _manager = _service->BuildManager(ids.front(), [this](bool success, const std::string& error) {
        OnInitializeResult(success, error);
    });
}

void AdsManager::OnInitializeResult(bool, const std::string&) {
    _service->ValidateIntegration();
    LoadAds();
}

void AdsManager::LoadAds() {
    _service->Load(engine::AdType::Rewarded);
    _service->Load(engine::AdType::Interstitial);
    engine::AdMediationEvents events;
    events.InterstitialLoadFailed = [this](const std::string& e) {
        InterstitialAdLoadFailedEvent(e);
    };
    events.InterstitialClosed = [this] { InterstitialAdClosedEvent(); };
    events.RewardedCompleted = [this] { RewardedAdSuccess(); };
    events.RewardedFailedToShow = [this](const std::string& e) { RewardedAdFailed(e); };
    events.RewardedClosed = [this] { RewardedAdClosedEvent(); };
    _service->Subscribe(std::move(events));
}

// _manager stays 0 when set-up found no network or no configured id, and the service is then not
// asked at all.
bool AdsManager::IsReady(engine::AdType type) const {
    return _manager != 0 && _service->IsReady(type);
}

void AdsManager::InterstitialAdLoadFailedEvent(const std::string&) {
    StartRoutine(LoadInterstitial());
}

// The pause keeps a load that fails at once from being repeated without a break. Each further
// failure event starts this routine again, with no limit on the attempts.
engine::Routine AdsManager::LoadInterstitial() {
    co_await engine::WaitForSeconds(1.0);
    _service->Load(engine::AdType::Interstitial);
}

void AdsManager::InterstitialAdClosedEvent() {
    _service->Load(engine::AdType::Interstitial);
}

void AdsManager::ShowInterstitialAd(const AdCallback& onEndInterestitial) {
    const bool shown = _network->IsReachable() && IsReady(engine::AdType::Interstitial);
    if (shown) {
        _service->Show(engine::AdType::Interstitial);
    }
    if (onEndInterestitial) {
        onEndInterestitial(shown);
    }
}

// The stopped coroutine never reaches its callback, which is how the earlier caller goes
// unanswered. The panel is closed only when a wait was running, so a message left by a finished
// request stays up.
void AdsManager::StopWaiting() {
    if (_waitRoutine != 0) {
        StopRoutine(_waitRoutine);
        _waitRoutine = 0;
        _failedObject->CloseFailedPanelOnClick();
    }
}

void AdsManager::ShowRewardVideo(AdCallback onEndVideo) {
    // A new request takes over from one still waiting: only the new caller is answered.
    StopWaiting();
    if (!_network->IsReachable()) {
        _failedObject->SetFailMessage(ExceptionEnum::BadNetwork);
        if (onEndVideo) {
            onEndVideo(false);
        }
        return;
    }
    if (!IsReady(engine::AdType::Rewarded)) {
        _waitRoutine = StartRoutine(ShowNotReadyRewardedCor(std::move(onEndVideo)));
        return;
    }
    ShowRewarded(std::move(onEndVideo));
}

// The flag is reset so that the completion of an earlier video cannot count for this one, and the
// callback is stored before Show so that it is in place for whatever event follows.
void AdsManager::ShowRewarded(AdCallback onEndVideo) {
    _isRewardVideoEnds = false;
    _onEndVideo = std::move(onEndVideo);
    _service->Show(engine::AdType::Rewarded);
}

// The callback is taken by value because the coroutine outlives the call that started it.
engine::Routine AdsManager::ShowNotReadyRewardedCor(AdCallback onEndVideo) {
    float waited = 0.0f;
    bool shown = false;
    _failedObject->SetFailMessage(ExceptionEnum::AdsPending);
    // With the default limit of 5, readiness is tested with waited at 0, 1, 2, 3 and 4; the wait
    // after the fifth test ends the loop.
    while (waited < _waitingLimit && !shown) {
        if (IsReady(engine::AdType::Rewarded)) {
            _failedObject->CloseFailedPanelOnClick();
            shown = true;
            // Cleared before the ad is shown, so that a later request does not try to stop a
            // routine that has ended.
            _waitRoutine = 0;
            ShowRewarded(std::move(onEndVideo));
            co_return;
        }
        waited += 1.0f;
        co_await engine::WaitForSeconds(1.0);
        co_await engine::WaitNextFrame{};
    }
    _waitRoutine = 0;
    _failedObject->SetFailMessage(ExceptionEnum::NotAvailableReward);
    if (onEndVideo) {
        onEndVideo(false);
    }
}

// Only marks the video as watched; the caller hears of it from the close event, so completion
// counts only when it comes first.
void AdsManager::RewardedAdSuccess() {
    if (_onEndVideo) {
        _isRewardVideoEnds = true;
    }
}

void AdsManager::RewardedAdClosedEvent() {
    // Released before the call, so a stray second event can never answer the caller again.
    if (AdCallback callback = std::exchange(_onEndVideo, nullptr)) {
        callback(_isRewardVideoEnds);
    }
}

void AdsManager::RewardedAdFailed(const std::string&) {
    if (AdCallback callback = std::exchange(_onEndVideo, nullptr)) {
        callback(false);
    }
    // The caller is answered first, then a replacement ad is requested for the next attempt.
    _service->Load(engine::AdType::Rewarded);
}

} // namespace selvanor
