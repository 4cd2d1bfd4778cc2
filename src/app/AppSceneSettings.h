#pragma once

#include <filesystem>
#include <string>

namespace selvanor {

struct AppSceneSettings {
    std::filesystem::path dataDir;
    std::string savePassword;
    bool analytics = true;
    // The first start's language when none is remembered (see LocalizationService::DetectLanguage).
    std::string language = "Russian";
    // No window: platform stand-ins record what they would have shown (shares.jsonl).
    bool headless = false;
};

// Start orders of the start-up steps (lower first).
namespace StartOrder {
inline constexpr int ProfileLoad = 0;
inline constexpr int Language = 10;
// The seasonal mode is decided before the navigation start plays the menu hearts.
inline constexpr int Season = 50;
inline constexpr int Navigation = 100;
inline constexpr int Pages = 200;
} // namespace StartOrder

} // namespace selvanor
