#pragma once
// Decoded sprite pictures kept on disk, so that a later start reads their pixels instead of
// inflating the PNGs again (inflating is most of the time to a first frame). An entry is keyed by
// the PNG's path, size and modification time, so a changed picture is decoded afresh; a damaged
// or foreign entry is ignored. The folder is capped in size: past the cap it is emptied.

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

class SpriteCache {
public:
    static constexpr std::uintmax_t MaxBytes = 256ull * 1024 * 1024;

    explicit SpriteCache(std::filesystem::path dir) : _dir(std::move(dir)) {}
    // $XDG_CACHE_HOME/selvanor/sprites, or ~/.cache/selvanor/sprites when the variable is unset
    // or empty; nullopt without a home folder.
    static std::optional<std::filesystem::path> DefaultDir();

    struct Entry {
        SDL_Surface* surface; // RGBA32 or ARGB8888; the caller owns it
        bool opaque;
    };
    std::optional<Entry> Load(const std::filesystem::path& png) const;
    // Best effort: a cache that cannot be written is simply not used.
    void Store(const std::filesystem::path& png, SDL_Surface* surface, bool opaque);

    const std::filesystem::path& Dir() const { return _dir; }

private:
    std::optional<std::filesystem::path> EntryFile(const std::filesystem::path& png,
                                                   std::uint64_t& size, std::int64_t& mtime) const;
    std::filesystem::path _dir;
    bool _checkedSize = false;
};

} // namespace platform
