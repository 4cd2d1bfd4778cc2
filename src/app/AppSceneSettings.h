#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace selvanor {

struct AppSceneSettings {
    std::filesystem::path dataDir;
    std::string savePassword;
    bool analytics = true;
    // The first start's language when none is remembered (see LocalizationService::DetectLanguage).
    std::string language = "Russian";
    // No window: platform stand-ins record what they would have shown (shares.jsonl).
    bool headless = false;
    // The daily reminder's record lives here; the data folder stands in when --data-dir is
    // given, so a test's run leaves nothing elsewhere.
    std::filesystem::path stateDir;
    // What a timer runs to show the reminder; empty keeps the record only (no timer).
    std::vector<std::string> reminderFireCommand;
    // Ends the application at once; the runner supplies it.
    std::function<void()> quit;
    // How the desktop's house ads behave (see platform/AdsMode.h); already checked.
    std::string adsMode = "ready";
};

// Start orders of the start-up steps (lower first).
namespace StartOrder {
inline constexpr int ProfileLoad = 0;
inline constexpr int Language = 10;
// The seasonal mode is decided before the navigation start plays the menu hearts.
inline constexpr int Season = 50;
// The old reminder is cleared and a new one scheduled before the first page opens.
inline constexpr int Reminder = 60;
inline constexpr int Navigation = 100;
inline constexpr int Pages = 200;
} // namespace StartOrder

} // namespace selvanor
