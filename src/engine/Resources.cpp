/*
 * Turns resource names into files under an ordered list of roots, where the first root that has
 * the file wins. Text and sprite lookups both build a relative path and pass it to FindFile, which
 * checks it before touching the disk. Texts are read anew on each call, while sprite results are
 * kept in a map shared between threads under a lock.
 */
#include "engine/Resources.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace engine {

Resources::Resources(std::vector<std::filesystem::path> roots) : _roots(std::move(roots)) {}

void Resources::AddRoot(std::filesystem::path root, bool first) {
    if (first) {
        _roots.insert(_roots.begin(), std::move(root));
    } else {
        _roots.push_back(std::move(root));
    }
    // Remembered results, misses included, may be wrong with the new root. Sprites already handed
    // out live on, but the next lookup makes a new object.
    _sprites.clear();
}

// Walks the segments between slashes: "Zodiacs/Leo" gives "Zodiacs", then "Leo". A doubled slash
// yields an empty segment and is refused, as are backslashes, colons and non-ASCII bytes. Dots
// inside a name are allowed; only the whole segments "." and ".." are not.
bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (char c : segment) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ' ';
            if (!ok) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::string Resources::StripBom(std::string text) {
    // The casts matter where char is signed: 0xEF would otherwise compare as a negative number.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF) {
        text.erase(0, 3);
    }
    return text;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view relative) const {
    if (!IsSafeRelativePath(relative)) {
        return std::nullopt;
    }
    for (const auto& root : _roots) {
        std::error_code ec;
        auto candidate = root / std::filesystem::path(std::string(relative));
        // The error_code overload does not throw, so a root that cannot be examined counts as a
        // miss and the search goes on.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

Result<std::string> Resources::ReadText(std::string_view path) const {
    // Checked before the prefix and extension are added, since they would hide a bad path: an
    // empty one would become "texts/.json", which FindFile accepts.
    if (!IsSafeRelativePath(path)) {
        return Error{"not a resource path: \"" + std::string(path) + "\""};
    }
    const auto file = FindFile("texts/" + std::string(path) + ".json");
    if (!file) {
        return Error{"no text resource \"" + std::string(path) + "\""};
    }
    // One sized read of the whole file: the forecast store reads a month on every lookup.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file->c_str(), "rb"),
                                                      &std::fclose);
    if (!f) {
        return Error{"cannot read " + file->string()};
    }
    std::string text;
    const auto tooLong = [&] {
        return Error{"text resource \"" + std::string(path) + "\" is longer than " +
                     std::to_string(MaxTextBytes) + " bytes: a damaged resource"};
    };
    if (std::fseek(f.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(f.get());
        if (size > static_cast<long>(MaxTextBytes)) {
            return tooLong();
        }
        if (size > 0 && std::fseek(f.get(), 0, SEEK_SET) == 0) {
            text.resize(static_cast<std::size_t>(size));
            // The second resize cuts the text to what was really read, in case the file shrank
            // after it was measured.
            text.resize(std::fread(text.data(), 1, text.size(), f.get()));
        }
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
        text.append(buffer, n); // a file that grew, or one that cannot seek
        if (text.size() > MaxTextBytes) {
            return tooLong();
        }
    }
    // fread returns 0 both at the end and on an error; only this tells them apart.
    if (std::ferror(f.get())) {
        return Error{"cannot read " + file->string()};
    }
    return StripBom(std::move(text));
}

std::shared_ptr<const Sprite> Resources::FindSprite(std::string_view atlas,
                                                    std::string_view name) const {
    std::string key = std::string(atlas) + '/' + std::string(name);
    // Held through the file search too, so threads asking for the same sprite at once get one
    // object.
    const std::lock_guard<std::mutex> lock(*_spritesLock);
    if (auto it = _sprites.find(key); it != _sprites.end()) {
        return it->second;
    }
    std::shared_ptr<const Sprite> sprite;
    // Names with a slash are refused because "a/b" with "c" and "a" with "b/c" would share one
    // key.
    if (!atlas.empty() && !name.empty() && atlas.find('/') == std::string_view::npos &&
        name.find('/') == std::string_view::npos) {
        if (auto file = FindFile("sprites/" + key + ".png")) {
            sprite = std::make_shared<Sprite>(std::string(atlas), std::string(name), *file);
        }
    }
    // A null result is stored as well, so a missing sprite is searched for only once until a root
    // is added.
    _sprites.emplace(std::move(key), sprite);
    return sprite;
}

} // namespace engine
