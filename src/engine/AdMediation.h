#pragma once
// The ad-mediation service as the app uses it: a manager built with a completion listener, loads
// and shows of interstitial and rewarded ads, and their events. Every listener runs on the
// interface thread, from the frame loop, never inside the call that caused it.

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AdType { Interstitial, Rewarded };

// The handle of a built mediation manager; 0 means none.
using AdManagerHandle = unsigned;

struct AdMediationEvents {
    std::function<void(const std::string& error)> InterstitialLoadFailed;
    std::function<void()> InterstitialClosed;
    std::function<void()> RewardedCompleted;
    std::function<void(const std::string& error)> RewardedFailedToShow;
    std::function<void()> RewardedClosed;
};

class AdMediationService {
public:
    using InitListener = std::function<void(bool success, const std::string& error)>;

    virtual ~AdMediationService() = default;

    // Settings: deliver the events on the interface thread. The desktop service always does.
    virtual void SetEventCallbacksOnMainThread(bool onMainThread) = 0;
    virtual void StartEventDispatcher() = 0;
    // The manager identifiers configured for this app's account, in order.
    virtual std::vector<std::string> ConfiguredManagerIds() const = 0;
    // Returns the handle at once; the listener is called later.
    virtual AdManagerHandle BuildManager(const std::string& managerId, InitListener listener) = 0;
    // A diagnostic of the service's own; nothing comes back.
    virtual void ValidateIntegration() = 0;

    virtual void Load(AdType type) = 0;
    virtual bool IsReady(AdType type) const = 0;
    virtual void Show(AdType type) = 0;

    // Subscribing replaces the earlier listener of the same event.
    virtual void Subscribe(AdMediationEvents events) = 0;
};

} // namespace engine
