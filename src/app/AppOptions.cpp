/*
 * Turns the command line into an AppOptions and settles which ads mode applies. ParseAppOptions
 * walks the arguments left to right and stops with a one-line error at the first one it cannot
 * use, so a caller gets either a full set of options or none. The ads mode travels as checked
 * text: ResolveAdsMode prefers it and looks at the environment only when the option was not given.
 */
#include "app/AppOptions.h"

#include "platform/AdsMode.h"

#include <charconv>
#include <cstdlib>

namespace selvanor {
namespace {

// Splits at the first 'x' and needs both numbers to fill their side exactly: "1080x2340" gives
// 1080 and 2340, while "1080x2340x3" fails because the second number stops before the end. Both
// sides must lie in 1 to 16384. `w` and `h` may already be changed when this returns false.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    auto a = std::from_chars(begin, mid, w);
    auto b = std::from_chars(mid + 1, end, h);
    return a.ec == std::errc{} && a.ptr == mid && b.ec == std::errc{} && b.ptr == end && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

} // namespace

const char* AppUsage() {
    return "usage: selvanor [--headless] [--size WxH] [--data-dir DIR] [--now "
           "YYYY-MM-DDTHH:MM:SS]\n"
           "                [--script FILE] [--resources DIR] [--software] [--frame-stats] "
           "[--no-analytics] [--demo]\n"
           "                [--ads ready|slow:SECONDS|none|fail-show|offline]\n"
           "       selvanor profile ...\n";
}

engine::Result<AppOptions> ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it again as an option. The value is taken as it stands, even when it begins
        // with "--".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--software") {
            o.softwareRenderer = true;
        } else if (a == "--no-analytics") {
            o.noAnalytics = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--size") {
            // Parsed into locals first, so width and height are set together.
            int w = 0, h = 0;
            if (!value(v) || !ParseSize(v, w, h)) {
                return engine::Error{"--size needs WIDTHxHEIGHT in pixels, such as 1080x2340"};
            }
            o.width = w;
            o.height = h;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) {
                return engine::Error{"--data-dir needs a folder"};
            }
            o.dataDir = v;
        } else if (a == "--now") {
            if (!value(v)) {
                return engine::Error{"--now needs a local time YYYY-MM-DDTHH:MM:SS"};
            }
            auto t = engine::DateTime::ParseIso(v);
            if (!t) {
                return engine::Error{"--now: \"" + v +
                                     "\" is not a local time YYYY-MM-DDTHH:MM:SS"};
            }
            o.now = *t;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) {
                return engine::Error{"--script needs a file"};
            }
            o.script = v;
        } else if (a == "--ads") {
            if (!value(v)) {
                return engine::Error{"--ads needs a mode: ready, slow:SECONDS, none, fail-show or "
                                     "offline"};
            }
            // Only the check matters here; the parsed mode is dropped and the text is kept for
            // ResolveAdsMode.
            if (auto mode = platform::AdsMode::Parse(v); !mode) {
                return engine::Error{mode.ErrorMessage()};
            }
            o.ads = v;
        } else if (a == "--resources") {
            if (!value(v) || v.empty()) {
                return engine::Error{"--resources needs a folder"};
            }
            // Adds to the list, so the option can be repeated and its order kept; for the other
            // options with a value the last one wins.
            o.resourceDirs.emplace_back(v);
        } else {
            return engine::Error{"unknown option " + a};
        }
    }
    return o;
}

engine::Result<std::string> ResolveAdsMode(const AppOptions& options) {
    if (options.ads) {
        // Returned without a second check, because ParseAppOptions refuses a bad mode. A bad
        // environment value therefore goes unnoticed while --ads is given.
        return *options.ads;
    }
    const char* variable = std::getenv(platform::AdsMode::Variable);
    if (variable == nullptr || *variable == '\0') {
        return std::string("ready");
    }
    auto mode = platform::AdsMode::Parse(variable);
    if (!mode) {
        return engine::Error{std::string(platform::AdsMode::Variable) + ": " + mode.ErrorMessage()};
    }
    return std::string(variable);
}

} // namespace selvanor
