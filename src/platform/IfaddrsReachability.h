#pragma once
// Network reachability from the system's interfaces: reachable when some interface other than
// loopback is up and has an IPv4 or IPv6 address.

#include "engine/NetworkReachability.h"

namespace platform {

class IfaddrsReachability : public engine::NetworkReachability {
public:
    bool IsReachable() const override;
};

} // namespace platform
