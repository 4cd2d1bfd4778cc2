#pragma once
// Decoded sprite pictures kept on disk, so that a later start maps their pixels instead of
// inflating the PNGs again (inflating is most of the time to a first frame). Pixels are kept in
// the frame's own layout (XRGB8888 for opaque pictures, ARGB8888 for the rest), so drawing them
// converts nothing, and an entry is mapped rather than read: its pages come straight from the
// file. Besides a picture at its own size, an entry may hold it resized and tinted to the size a
// start draws it at, which spares the resizing too. An entry is keyed by the PNG's path, size
// and modification time (and the drawn size and tint), so a changed picture is decoded afresh; a
// damaged or foreign entry is ignored. The folder is capped in size: past the cap it is emptied.

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Which picture a sprite cache entry holds: a PNG at its own size (width and height 0), or
// resized to width x height with its red, green and blue multiplied by `rgb` (0xRRGGBB).
struct SpriteVariant {
    int width = 0, height = 0;
    Uint32 rgb = 0xffffff;
};

class SpriteCache {
public:
    static constexpr std::uintmax_t MaxBytes = 256ull * 1024 * 1024;

    explicit SpriteCache(std::filesystem::path dir) : _dir(std::move(dir)) {}
    // Waits for the writing handed over by Finally (Settle).
    ~SpriteCache() { Settle(); }
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    // Writing into this cache that goes on after its writer is gone: `wait` is called when the
    // cache ends, so the app's own ending runs beside it.
    void Finally(std::function<void()> wait) { _finally.push_back(std::move(wait)); }
    // Waits for that writing now.
    void Settle();
    // $XDG_CACHE_HOME/selvanor/sprites, or ~/.cache/selvanor/sprites when the variable is unset
    // or empty; nullopt without a home folder.
    static std::optional<std::filesystem::path> DefaultDir();

    using Variant = SpriteVariant;

    // An entry's pixels, mapped read-only; the surface lives as long as this object.
    class Pixels {
    public:
        Pixels(const Pixels&) = delete;
        Pixels& operator=(const Pixels&) = delete;
        Pixels(Pixels&& other) noexcept;
        Pixels& operator=(Pixels&& other) noexcept;
        ~Pixels();
        // XRGB8888 or ARGB8888; never written to.
        SDL_Surface* Surface() const { return _surface; }
        bool Opaque() const { return _opaque; }

    private:
        friend class SpriteCache;
        Pixels(void* map, std::size_t length, SDL_Surface* surface, bool opaque)
            : _map(map), _length(length), _surface(surface), _opaque(opaque) {}
        void* _map = nullptr;
        std::size_t _length = 0;
        SDL_Surface* _surface = nullptr;
        bool _opaque = false;
    };
    std::optional<Pixels> Load(const std::filesystem::path& png, Variant variant = {}) const;
    // What the entry at the picture's own size says, without touching its pixels (it may hold
    // none: see StoreInfo).
    struct Info {
        int width = 0, height = 0;
        bool opaque = false;
    };
    std::optional<Info> Peek(const std::filesystem::path& png) const;
    // Best effort: a cache that cannot be written is simply not used. The surface must be
    // XRGB8888 or ARGB8888. Returns whether the entry was written.
    bool Store(const std::filesystem::path& png, SDL_Surface* surface, bool opaque,
               Variant variant = {});
    // An entry at the picture's own size with no pixels, only its size and opacity: for a
    // picture that is drawn only resized, whose own pixels are not worth keeping.
    bool StoreInfo(const std::filesystem::path& png, const Info& info);

    const std::filesystem::path& Dir() const { return _dir; }

private:
    bool Write(const std::filesystem::path& png, const Variant& variant, const Info& info,
               Uint32 format, SDL_Surface* surface);
    std::optional<std::filesystem::path> EntryFile(const std::filesystem::path& png,
                                                   const Variant& variant, std::uint64_t& size,
                                                   std::int64_t& mtime) const;
    std::filesystem::path _dir;
    bool _checkedSize = false;
    std::vector<std::function<void()>> _finally;
};

} // namespace platform
