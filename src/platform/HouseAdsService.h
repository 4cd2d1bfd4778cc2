#pragma once
// The desktop's ad-mediation service. There is no ad network on a desktop, so it serves house
// ads: full-screen pages of the app itself that advertise its own pages (the moon calendar,
// compatibility, themes) and say plainly that they are the app's own. The interstitial is a card
// with a close control; the rewarded "video" plays for RewardedSeconds with a visible countdown,
// and its close control is there all the time: closing before the end is "not watched", after it
// "watched". How soon an ad is ready, or whether showing fails, follows the AdsMode. After a
// rewarded video closes the service loads the next one itself, as mediation networks do; the
// next interstitial waits for the app's request.
//
// Events reach their listeners in a later frame, on the interface thread, like a real service's.
// Put the component on an element that stays shown: its deliveries and the countdown are its
// routines.

#include "engine/AdMediation.h"
#include "engine/Component.h"
#include "platform/AdsMode.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Element;
class Image;
class Text;
} // namespace engine

namespace platform {

class HouseAdsService : public engine::Component, public engine::AdMediationService {
public:
    static constexpr int RewardedSeconds = 5;
    // The identifier of the one mediation manager of the app's account.
    static constexpr const char* ManagerId = "selvanor-house";

    // The ad pages, authored with the scene. The interstitial shows one of its children named
    // "Offer…" at a time, in turn. The rewarded page writes the seconds left into `countdown`,
    // turns `ring` (a radial fill) down with them, and when the time is up hides
    // `countdownGroup` and shows `watched`.
    struct Pages {
        engine::Element* interstitial = nullptr;
        engine::Element* rewarded = nullptr;
        engine::Text* countdown = nullptr;
        engine::Image* ring = nullptr;
        engine::Element* countdownGroup = nullptr;
        engine::Element* watched = nullptr;
    };
    using LogFunction = std::function<void(const std::string& line)>;

    explicit HouseAdsService(AdsMode mode, LogFunction log = nullptr);

    void SetPages(Pages pages) { _pages = pages; }
    // Told when an ad page comes up (true) and when it goes (false).
    void SetShowingChanged(std::function<void(bool showing)> listener) {
        _showingChanged = std::move(listener);
    }
    const AdsMode& Mode() const { return _mode; }

    // The close control of both pages.
    void CloseAdOnClick();
    bool IsShowing(engine::AdType type) const;
    // Load requests so far, for tests and diagnostics.
    int LoadRequests(engine::AdType type) const { return Slot(type).requests; }

    // engine::AdMediationService
    void SetEventCallbacksOnMainThread(bool onMainThread) override {}
    void StartEventDispatcher() override {}
    std::vector<std::string> ConfiguredManagerIds() const override { return {ManagerId}; }
    engine::AdManagerHandle BuildManager(const std::string& managerId,
                                         InitListener listener) override;
    void ValidateIntegration() override;
    void Load(engine::AdType type) override;
    bool IsReady(engine::AdType type) const override;
    void Show(engine::AdType type) override;
    void Subscribe(engine::AdMediationEvents events) override { _events = std::move(events); }

private:
    struct AdSlot {
        bool requested = false;
        double readyAt = 0.0; // scene time
        int requests = 0;
    };
    AdSlot& Slot(engine::AdType type) {
        return type == engine::AdType::Rewarded ? _rewarded : _interstitial;
    }
    const AdSlot& Slot(engine::AdType type) const {
        return type == engine::AdType::Rewarded ? _rewarded : _interstitial;
    }
    double Now() const;
    // Runs `event` in the routine step of the next frame.
    void Post(std::function<void()> event);
    engine::Routine Deliver(std::function<void()> event, double delaySeconds);
    engine::Routine Countdown();
    void ShowInterstitial();
    void ShowRewarded();
    void SetCountdown(int secondsLeft);
    void Log(const std::string& line) const;

    AdsMode _mode;
    LogFunction _log;
    std::function<void(bool)> _showingChanged;
    Pages _pages;
    engine::AdMediationEvents _events;
    bool _initialized = false;
    AdSlot _interstitial;
    AdSlot _rewarded;
    bool _interstitialShown = false;
    bool _rewardedShown = false;
    int _nextOffer = 0;
    engine::RoutineScheduler::RoutineId _countdown = 0;
};

} // namespace platform
