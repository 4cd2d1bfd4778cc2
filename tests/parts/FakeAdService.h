#pragma once
// An ad-mediation service for tests: readiness follows the scene time (an ad is ready a set
// number of seconds after its load request, or never), events are raised by the test, and every
// call is noted.

#include "engine/AdMediation.h"
#include "engine/Scene.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace selvanor::parts_test {

class FakeAdService : public engine::AdMediationService {
public:
    explicit FakeAdService(const engine::Scene& scene) : _scene(scene) {}

    // Seconds from a load request to readiness; nullopt means never ready.
    std::optional<double> RewardedDelay = 0.0;
    std::optional<double> InterstitialDelay = 0.0;
    // Readiness tests of the rewarded ad, with the scene time of each.
    std::vector<double> RewardedReadyTests;
    std::vector<std::string> Calls;
    engine::AdMediationEvents Events;
    InitListener Listener;
    std::function<void(engine::AdType)> OnShow;

    void SetEventCallbacksOnMainThread(bool on) override {
        Calls.push_back(on ? "main-thread" : "any-thread");
    }
    void StartEventDispatcher() override { Calls.push_back("dispatcher"); }
    std::vector<std::string> ConfiguredManagerIds() const override { return {"first", "second"}; }
    engine::AdManagerHandle BuildManager(const std::string& id, InitListener listener) override {
        Calls.push_back("build " + id);
        Listener = std::move(listener);
        return 7;
    }
    void ValidateIntegration() override { Calls.push_back("validate"); }
    void Load(engine::AdType type) override {
        Calls.push_back(Name("load", type));
        (type == engine::AdType::Rewarded ? _rewardedAt : _interstitialAt) = _scene.Time();
    }
    bool IsReady(engine::AdType type) const override {
        const bool rewarded = type == engine::AdType::Rewarded;
        if (rewarded) {
            const_cast<FakeAdService*>(this)->RewardedReadyTests.push_back(_scene.Time());
        }
        const auto& delay = rewarded ? RewardedDelay : InterstitialDelay;
        const auto& at = rewarded ? _rewardedAt : _interstitialAt;
        return delay && at && _scene.Time() >= *at + *delay;
    }
    void Show(engine::AdType type) override {
        if (OnShow) {
            OnShow(type);
        }
        Calls.push_back(Name("show", type));
        (type == engine::AdType::Rewarded ? _rewardedAt : _interstitialAt).reset();
    }
    void Subscribe(engine::AdMediationEvents events) override {
        Calls.push_back("subscribe");
        Events = std::move(events);
    }

    // Completes the start as the service would, later.
    void CompleteInit(bool success = true) {
        if (Listener) {
            Listener(success, success ? "" : "no account");
        }
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : Calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

private:
    static std::string Name(const char* verb, engine::AdType type) {
        return std::string(verb) +
               (type == engine::AdType::Rewarded ? " rewarded" : " interstitial");
    }
    const engine::Scene& _scene;
    std::optional<double> _rewardedAt;
    std::optional<double> _interstitialAt;
};

} // namespace selvanor::parts_test
