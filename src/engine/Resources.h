#pragma once
// Resource loading from a list of root folders, searched in order (the app passes the source
// tree's resources/, the build's generated/ and any --resources folders).
//
//   texts/<path>.json      a text resource, looked up by path without extension
//                          ("Zodiacs/Leo/January"); returned as UTF-8 with a leading byte-order
//                          mark removed.
//   sprites/<atlas>/<name>.png
//                          one sprite of an atlas; the name is the file stem, matched exactly.
//
// Lookups touch the file system only when asked and remember what they found, so start-up does
// not scan folders. Paths are checked: only letters, digits, '_', '-', '.' and '/'-separated
// segments (no "..", no absolute paths) ever reach the file system.

#include "engine/Renderer.h"
#include "engine/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    Resources() = default;
    explicit Resources(std::vector<std::filesystem::path> roots);

    // Adds a root searched before the others (an override) or after them.
    void AddRoot(std::filesystem::path root, bool first = false);
    const std::vector<std::filesystem::path>& Roots() const { return _roots; }

    // The longest text resource is a few tens of kilobytes; one far longer is damaged, and
    // reading it whole would only feed a megabyte-long label.
    static constexpr std::size_t MaxTextBytes = 1024 * 1024;

    // The text of texts/<path>.json, or an error naming the path (also for a file longer than
    // MaxTextBytes).
    Result<std::string> ReadText(std::string_view path) const;
    // nullptr when no root holds sprites/<atlas>/<name>.png. The same sprite object comes back
    // for repeated lookups. Safe to call from several threads (layouts load in parallel).
    std::shared_ptr<const Sprite> FindSprite(std::string_view atlas, std::string_view name) const;
    // The first existing <root>/<relative>; nullopt if none or if the path is not acceptable.
    std::optional<std::filesystem::path> FindFile(std::string_view relative) const;

    static bool IsSafeRelativePath(std::string_view path);
    static std::string StripBom(std::string text);

private:
    std::vector<std::filesystem::path> _roots;
    mutable std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
    std::shared_ptr<std::mutex> _spritesLock = std::make_shared<std::mutex>();
};

} // namespace engine
