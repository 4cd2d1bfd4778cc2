#pragma once
// Whether the device can reach a network: not reachable, or reachable by any means.

namespace engine {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};

// A fixed answer: the `offline` ads mode, and tests.
class FixedReachability : public NetworkReachability {
public:
    explicit FixedReachability(bool reachable) : Reachable(reachable) {}
    bool IsReachable() const override { return Reachable; }
    bool Reachable;
};

} // namespace engine
