/*
 * Turns an ads mode text into an AdsMode and back. Parse matches whole words exactly, with case,
 * and only the slow form carries a number; Name writes a form that Parse reads again.
 */
#include "platform/AdsMode.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

engine::Result<AdsMode> AdsMode::Parse(std::string_view text) {
    AdsMode mode;
    if (text == "ready") {
        return mode;
    }
    if (text == "none") {
        mode.kind = Kind::None;
        return mode;
    }
    if (text == "fail-show") {
        mode.kind = Kind::FailShow;
        return mode;
    }
    if (text == "offline") {
        mode.kind = Kind::Offline;
        return mode;
    }
    constexpr std::string_view slow = "slow:";
    if (text.substr(0, slow.size()) == slow) {
        const std::string_view number = text.substr(slow.size());
        double seconds = 0.0;
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), seconds);
        // The end check refuses trailing text such as "2s", and isfinite refuses "inf" and "nan",
        // which from_chars accepts. "slow:2.5" gives 2.5; "slow:" alone is an error.
        if (ec == std::errc{} && end == number.data() + number.size() && std::isfinite(seconds) &&
            seconds >= 0.0 && seconds <= 3600.0) {
            mode.kind = Kind::Slow;
            mode.delaySeconds = seconds;
            return mode;
        }
        return engine::Error{"--ads slow:SECONDS needs a number of seconds from 0 to 3600, not \"" +
                             std::string(number) + "\""};
    }
    return engine::Error{"unknown --ads mode \"" + std::string(text) +
                         "\" (ready, slow:SECONDS, none, fail-show or offline)"};
}

std::string AdsMode::Name() const {
    switch (kind) {
    case Kind::Ready:
        return "ready";
    case Kind::Slow: {
        char buffer[32];
        // %g keeps six significant digits, so 2.50 is written as "slow:2.5" and 1234.5678 as
        // "slow:1234.57".
        std::snprintf(buffer, sizeof buffer, "slow:%g", delaySeconds);
        return buffer;
    }
    case Kind::None:
        return "none";
    case Kind::FailShow:
        return "fail-show";
    case Kind::Offline:
        return "offline";
    }
    // Reached only when kind holds a value outside the enumerators.
    return "ready";
}

} // namespace platform
