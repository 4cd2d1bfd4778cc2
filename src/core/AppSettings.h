#pragma once
// The app's settings: values that belong to this installation of the app rather than to its
// code (web addresses, account keys), read from resources/data/settings.json, a flat object of
// strings. A missing or damaged file leaves the built-in values and is one diagnostic line.

#include "engine/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace selvanor {

class AppSettings {
public:
    static constexpr std::string_view File = "data/settings.json";

    // The settings file's values; an error names the file and what is wrong with it.
    static engine::Result<AppSettings> Load(const std::filesystem::path& file);
    // The shipped file through the resource roots (an override folder may replace it).
    static engine::Result<AppSettings> Load(const engine::Resources& resources);

    // The value of `key`, or `fallback` when the file has none.
    std::string Get(std::string_view key, std::string_view fallback = {}) const;
    void Set(std::string key, std::string value) { _values[std::move(key)] = std::move(value); }

private:
    std::map<std::string, std::string, std::less<>> _values;
};

// Keys of the settings file.
namespace SettingKey {
inline constexpr std::string_view AdsAppKey = "adsAppKey";
inline constexpr std::string_view StorePageUrl = "storePageUrl";
// Where docs/PRIVACY.md is published.
inline constexpr std::string_view PrivacyPolicyUrl = "privacyPolicyUrl";
} // namespace SettingKey

} // namespace selvanor
