/*
 * Plays the part of an ad network with pages of the scene, driven by load requests, scene time and
 * routines. BuildManager must accept the manager before Load does anything; Load then marks the
 * slot and sets the time from which it is ready, Show uses the slot up and raises a page, and
 * CloseAdOnClick takes it down. Only one page can be up at a time, because IsReady refuses while
 * either shown flag is set. Closings and failed rewarded shows are posted to a later frame, while
 * the countdown reports completion from its own routine.
 */
#include "platform/HouseAdsService.h"

#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <string_view>

namespace platform {

HouseAdsService::HouseAdsService(AdsMode mode, LogFunction log)
    : _mode(mode), _log(std::move(log)) {}

void HouseAdsService::Log(const std::string& line) const {
    if (_log) {
        _log(line);
    } else {
        engine::LogLine(line);
    }
}

double HouseAdsService::Now() const {
    const engine::Scene* scene = GetScene();
    return scene != nullptr ? scene->Time() : 0.0;
}

// `event` is taken by value so that it lives in the coroutine's frame across the wait; a reference
// could dangle by then.
engine::Routine HouseAdsService::Deliver(std::function<void()> event, double delaySeconds) {
    if (delaySeconds > 0.0) {
        co_await engine::WaitForSeconds(delaySeconds);
    } else {
        co_await engine::WaitNextFrame{};
    }
    event();
}

void HouseAdsService::Post(std::function<void()> event) {
    StartRoutine(Deliver(std::move(event), 0.0));
}

engine::AdManagerHandle HouseAdsService::BuildManager(const std::string& managerId,
                                                      InitListener listener) {
    const bool known = managerId == ManagerId;
    _initialized = known;
    // The callback owns its listener and copies the identifier, since it runs after this call has
    // returned. The listener gets true and an empty error, or false and the reason.
    Post([listener = std::move(listener), known, managerId] {
        if (listener) {
            listener(known, known ? std::string() : "unknown manager " + managerId);
        }
    });
    return known ? 1u : 0u;
}

void HouseAdsService::ValidateIntegration() {
    Log("selvanor: ads: the desktop shows the app's own house ads (mode " + _mode.Name() + ")");
}

// A request before a successful BuildManager is dropped and not even counted.
void HouseAdsService::Load(engine::AdType type) {
    if (!_initialized) {
        return;
    }
    AdSlot& slot = Slot(type);
    ++slot.requests;
    if (_mode.kind == AdsMode::Kind::None) {
        slot.requested = false;
        // No fill: an interstitial request fails after a while, as a network's would.
        if (type == engine::AdType::Interstitial) {
            StartRoutine(Deliver(
                [this] {
                    if (_events.InterstitialLoadFailed) {
                        _events.InterstitialLoadFailed("no house ad to serve (mode none)");
                    }
                },
                AdsMode::DefaultDelaySeconds));
        }
        return;
    }
    slot.requested = true;
    // With a delay of 2 seconds, a request at scene time 10 is ready from 12. Asking again before
    // that restarts the wait.
    slot.readyAt = Now() + _mode.delaySeconds;
}

bool HouseAdsService::IsReady(engine::AdType type) const {
    const AdSlot& slot = Slot(type);
    return _initialized && slot.requested && Now() >= slot.readyAt && !_interstitialShown &&
           !_rewardedShown;
}

// The slot is used up whether or not showing succeeds, so another Load is needed either way. Only
// a rewarded failure raises an event; an interstitial one is just logged.
void HouseAdsService::Show(engine::AdType type) {
    const bool rewarded = type == engine::AdType::Rewarded;
    std::string failure;
    if (!IsReady(type)) {
        failure = "no ad is ready";
    } else if (_mode.kind == AdsMode::Kind::FailShow) {
        failure = "showing failed (mode fail-show)";
    } else if ((rewarded ? _pages.rewarded : _pages.interstitial) == nullptr) {
        failure = "the scene has no page for this ad";
    }
    if (!failure.empty()) {
        Log(std::string("selvanor: ads: the ") + (rewarded ? "rewarded" : "interstitial") +
            " house ad was not shown: " + failure);
        Slot(type).requested = false;
        if (rewarded) {
            Post([this, failure] {
                if (_events.RewardedFailedToShow) {
                    _events.RewardedFailedToShow(failure);
                }
            });
        }
        return;
    }
    Slot(type).requested = false;
    if (rewarded) {
        ShowRewarded();
    } else {
        ShowInterstitial();
    }
}

void HouseAdsService::ShowInterstitial() {
    std::vector<engine::Element*> offers;
    for (const auto& child : _pages.interstitial->Children()) {
        if (std::string_view(child->Name()).substr(0, 5) == "Offer") {
            offers.push_back(child.get());
        }
    }
    // With three offers and `_nextOffer` at 4, the offer at index 1 is shown and the others are
    // hidden. Without offers the loop body never runs, so there is no division by zero.
    for (std::size_t i = 0; i < offers.size(); ++i) {
        offers[i]->SetShown(static_cast<int>(i) == _nextOffer % static_cast<int>(offers.size()));
    }
    ++_nextOffer;
    _interstitialShown = true;
    _pages.interstitial->SetShown(true);
    if (_showingChanged) {
        _showingChanged(true);
    }
}

void HouseAdsService::ShowRewarded() {
    _rewardedShown = true;
    if (_pages.countdownGroup != nullptr) {
        _pages.countdownGroup->SetShown(true);
    }
    if (_pages.watched != nullptr) {
        _pages.watched->SetShown(false);
    }
    // Number and ring are reset before the page appears, so it does not open with the previous
    // run's last values.
    SetCountdown(RewardedSeconds);
    _pages.rewarded->SetShown(true);
    _countdown = StartRoutine(Countdown());
    if (_showingChanged) {
        _showingChanged(true);
    }
}

void HouseAdsService::SetCountdown(int secondsLeft) {
    if (_pages.countdown != nullptr) {
        _pages.countdown->SetText(std::to_string(secondsLeft));
    }
    if (_pages.ring != nullptr) {
        // The cast avoids integer division: 3 of 5 seconds left fills 0.6 of the ring.
        _pages.ring->SetFillAmount(static_cast<float>(secondsLeft) / RewardedSeconds);
    }
}

engine::Routine HouseAdsService::Countdown() {
    for (int left = RewardedSeconds; left > 0; --left) {
        SetCountdown(left);
        co_await engine::WaitForSeconds(1.0);
    }
    SetCountdown(0);
    // Cleared when time is up, so a later close does not try to stop a routine that has run its
    // course.
    _countdown = 0;
    if (_pages.countdownGroup != nullptr) {
        _pages.countdownGroup->SetShown(false);
    }
    if (_pages.watched != nullptr) {
        _pages.watched->SetShown(true);
    }
    if (_events.RewardedCompleted) {
        _events.RewardedCompleted();
    }
}

void HouseAdsService::CloseAdOnClick() {
    if (_rewardedShown) {
        // Stopping the routine early means RewardedCompleted is not raised; the listener then
        // hears only RewardedClosed.
        if (_countdown != 0) {
            StopRoutine(_countdown);
            _countdown = 0;
        }
        // The flag is cleared before the listeners are told, so IsShowing already answers false to
        // them.
        _rewardedShown = false;
        _pages.rewarded->SetShown(false);
        if (_showingChanged) {
            _showingChanged(false);
        }
        // Like a mediation network's rewarded videos, the next one is loaded by the service
        // itself: the app asks again only after a failed show.
        Load(engine::AdType::Rewarded);
        Post([this] {
            if (_events.RewardedClosed) {
                _events.RewardedClosed();
            }
        });
        return;
    }
    if (_interstitialShown) {
        _interstitialShown = false;
        _pages.interstitial->SetShown(false);
        if (_showingChanged) {
            _showingChanged(false);
        }
        Post([this] {
            if (_events.InterstitialClosed) {
                _events.InterstitialClosed();
            }
        });
    }
}

bool HouseAdsService::IsShowing(engine::AdType type) const {
    return type == engine::AdType::Rewarded ? _rewardedShown : _interstitialShown;
}

} // namespace platform
