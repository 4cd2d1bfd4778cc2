#pragma once
// Finds font files through fontconfig: a family that covers Cyrillic, DejaVu Sans by default.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FontLocator {
public:
    static constexpr const char* DefaultFamily = "DejaVu Sans";
    // The file of the best match for the family in the given weight that covers Russian text;
    // nullopt when fontconfig has no font covering it at all.
    static std::optional<std::filesystem::path> Find(const std::string& family, bool bold);
};

} // namespace engine
