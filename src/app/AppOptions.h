#pragma once
// The command line of `selvanor` (apart from the `profile` command).

#include "engine/DateTime.h"
#include "engine/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace selvanor {

struct AppOptions {
    bool headless = false;
    bool help = false;
    // Screen size in pixels; unset means the backend's default.
    std::optional<int> width, height;
    std::optional<std::filesystem::path> dataDir;
    std::optional<engine::DateTime> now;
    std::optional<std::filesystem::path> script;
    // Resource folders searched before the built-in ones.
    std::vector<std::filesystem::path> resourceDirs;
    bool noAnalytics = false;
    // Show the engine's widget demo instead of the app.
    bool demo = false;
    // Use SDL's software renderer in the window.
    bool softwareRenderer = false;
    // Report on standard error each time the window loop goes idle (frames run and drawn).
    bool frameStats = false;
    // How the desktop's house ads behave (`--ads MODE`); unset means $SELVANOR_ADS, else "ready".
    std::optional<std::string> ads;
};

// Errors are one line, such as "unknown option --frobnicate".
engine::Result<AppOptions> ParseAppOptions(const std::vector<std::string>& args);

const char* AppUsage();

// The ads mode in force: --ads, else $SELVANOR_ADS when set and not empty, else "ready". An unknown
// mode is a one-line error.
engine::Result<std::string> ResolveAdsMode(const AppOptions& options);

} // namespace selvanor
