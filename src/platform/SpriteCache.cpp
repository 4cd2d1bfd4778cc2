#include "platform/SpriteCache.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

struct Header {
    char magic[8];
    std::uint32_t width, height, format, opaque;
    std::uint64_t pngSize;
    std::int64_t pngMtime;
};
constexpr char Magic[8] = {'S', 'L', 'V', 'P', 'X', '0', '1', '\0'};

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

bool Supported(Uint32 format) {
    return format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_ARGB8888 ||
           format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGRA8888;
}

// Creates what is missing of `dir` with mode 0700 and narrows the cache folder itself to 0700:
// another user must not be able to plant entries or links in it.
bool MakePrivateFolder(const std::filesystem::path& dir) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        const auto parent = dir.parent_path();
        if (errno != ENOENT || (!parent.empty() && parent != dir && !MakePrivateFolder(parent))) {
            return false;
        }
        return ::mkdir(dir.c_str(), S_IRWXU) == 0 || errno == EEXIST;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// Opens an entry for reading: a regular file of ours, never through a link or a FIFO.
std::FILE* OpenEntry(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* in = ::fdopen(fd, "rb");
    if (in == nullptr) {
        ::close(fd);
    }
    return in;
}

bool IsTemporary(const std::string& name) {
    return !name.empty() && name.front() == '.' && name.find(".tmp-") != std::string::npos;
}

} // namespace

std::optional<std::filesystem::path> SpriteCache::DefaultDir() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && *cache != '\0') {
        return std::filesystem::path(cache) / "selvanor" / "sprites";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(home) / ".cache" / "selvanor" / "sprites";
}

std::optional<std::filesystem::path> SpriteCache::EntryFile(const std::filesystem::path& png,
                                                            std::uint64_t& size,
                                                            std::int64_t& mtime) const {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(png, ec);
    size = std::filesystem::file_size(png, ec);
    if (ec) {
        return std::nullopt;
    }
    const auto time = std::filesystem::last_write_time(png, ec);
    if (ec) {
        return std::nullopt;
    }
    mtime = static_cast<std::int64_t>(time.time_since_epoch().count());
    char name[32];
    std::snprintf(
        name, sizeof name, "%016llx.px",
        static_cast<unsigned long long>(
            Fnv1a(absolute.string() + '\n' + std::to_string(size) + '\n' + std::to_string(mtime))));
    return _dir / name;
}

std::optional<SpriteCache::Entry> SpriteCache::Load(const std::filesystem::path& png) const {
    std::uint64_t size = 0;
    std::int64_t mtime = 0;
    const auto file = EntryFile(png, size, mtime);
    if (!file) {
        return std::nullopt;
    }
    std::FILE* in = OpenEntry(*file);
    if (in == nullptr) {
        return std::nullopt;
    }
    Header h{};
    std::optional<Entry> out;
    if (std::fread(&h, sizeof h, 1, in) == 1 && std::memcmp(h.magic, Magic, sizeof Magic) == 0 &&
        h.pngSize == size && h.pngMtime == mtime && h.width > 0 && h.height > 0 &&
        h.width <= 16384 && h.height <= 16384 && Supported(h.format)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                        static_cast<int>(h.height), 32, h.format);
        const std::size_t row = static_cast<std::size_t>(h.width) * 4;
        bool ok = s != nullptr && static_cast<std::size_t>(s->pitch) == row;
        if (ok) {
            ok = std::fread(s->pixels, row, h.height, in) == h.height && std::fgetc(in) == EOF;
        }
        if (ok) {
            out = Entry{s, h.opaque != 0};
        } else if (s != nullptr) {
            SDL_FreeSurface(s);
        }
    }
    std::fclose(in);
    return out;
}

void SpriteCache::Store(const std::filesystem::path& png, SDL_Surface* surface, bool opaque) {
    if (surface == nullptr || !Supported(surface->format->format) || SDL_MUSTLOCK(surface)) {
        return;
    }
    std::uint64_t size = 0;
    std::int64_t mtime = 0;
    const auto file = EntryFile(png, size, mtime);
    if (!file) {
        return;
    }
    std::error_code ec;
    if (!MakePrivateFolder(_dir)) {
        return;
    }
    if (!_checkedSize) {
        _checkedSize = true;
        ::chmod(_dir.c_str(), S_IRWXU);
        std::uintmax_t total = 0;
        for (const auto& e : std::filesystem::directory_iterator(_dir, ec)) {
            // What a killed writer left: its lock is free.
            if (IsTemporary(e.path().filename().string())) {
                const int fd = ::open(e.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
                if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                    std::filesystem::remove(e.path(), ec);
                }
                if (fd >= 0) {
                    ::close(fd);
                }
                continue;
            }
            total += e.is_regular_file(ec) ? e.file_size(ec) : 0;
        }
        if (total > MaxBytes) {
            for (const auto& e : std::filesystem::directory_iterator(_dir, ec)) {
                std::filesystem::remove(e.path(), ec);
            }
        }
    }
    // An unpredictable name, created exclusively (mode 0600), locked while it is written.
    std::string pattern = (_dir / ("." + file->filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    const std::filesystem::path temp = pattern;
    std::FILE* out = ::fdopen(fd, "wb");
    if (out == nullptr) {
        ::close(fd);
        std::filesystem::remove(temp, ec);
        return;
    }
    Header h{};
    std::memcpy(h.magic, Magic, sizeof Magic);
    h.width = static_cast<std::uint32_t>(surface->w);
    h.height = static_cast<std::uint32_t>(surface->h);
    h.format = surface->format->format;
    h.opaque = opaque ? 1 : 0;
    h.pngSize = size;
    h.pngMtime = mtime;
    bool ok = std::fwrite(&h, sizeof h, 1, out) == 1;
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    for (int y = 0; ok && y < surface->h; ++y) {
        ok = std::fwrite(static_cast<const Uint8*>(surface->pixels) +
                             static_cast<std::ptrdiff_t>(y) * surface->pitch,
                         row, 1, out) == 1;
    }
    ok = std::fclose(out) == 0 && ok;
    if (ok) {
        std::filesystem::rename(temp, *file, ec);
    }
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
    }
}

} // namespace platform
