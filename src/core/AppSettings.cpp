/*
 * Turns a flat JSON object of strings into a map and answers lookups from it. The resource
 * overload of Load only finds the path, then hands over to the file overload, which does the
 * reading and checking.
 */
#include "core/AppSettings.h"

#include "engine/Resources.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace selvanor {

engine::Result<AppSettings> AppSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return engine::Error{file.string() + " cannot be read"};
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next check reports.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return engine::Error{file.string() + " is not a JSON object"};
    }
    AppSettings settings;
    for (const auto& [key, value] : json.items()) {
        // One value of another type rejects the whole file, so a caller gets all of its keys or
        // none.
        if (!value.is_string()) {
            return engine::Error{file.string() + ": \"" + key + "\" must be a string"};
        }
        settings._values[key] = value.get<std::string>();
    }
    return settings;
}

engine::Result<AppSettings> AppSettings::Load(const engine::Resources& resources) {
    const auto file = resources.FindFile(File);
    if (!file) {
        return engine::Error{"no " + std::string(File) + " in the resources"};
    }
    return Load(*file);
}

std::string AppSettings::Get(std::string_view key, std::string_view fallback) const {
    // An empty string stored under the key counts as found, so the fallback is not used for it.
    const auto it = _values.find(key);
    return it != _values.end() ? it->second : std::string(fallback);
}

} // namespace selvanor
