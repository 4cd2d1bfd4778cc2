#pragma once
// How the desktop's house-ad service behaves, from `--ads MODE` or SELVANOR_ADS:
//
//   ready          an ad is ready one second after each load request (the default)
//   slow:SECONDS   an ad is ready that long after each load request
//   none           no ad is ever ready (interstitial loads fail, as with no fill)
//   fail-show      ads get ready, but showing one fails
//   offline        the network reads as unreachable

#include "engine/Result.h"

#include <string>
#include <string_view>

namespace platform {

struct AdsMode {
    enum class Kind { Ready, Slow, None, FailShow, Offline };
    static constexpr const char* Variable = "SELVANOR_ADS";
    static constexpr double DefaultDelaySeconds = 1.0;

    Kind kind = Kind::Ready;
    // Seconds from a load request until the ad is ready (Ready, Slow, FailShow).
    double delaySeconds = DefaultDelaySeconds;

    // An unknown mode is an error naming the modes that exist.
    static engine::Result<AdsMode> Parse(std::string_view text);
    std::string Name() const;
};

} // namespace platform
