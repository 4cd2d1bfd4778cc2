/*
 * Keeps decoded sprites as one file per picture and variant, a 64-byte header followed by raw
 * pixel rows. Reading and writing both get the file name from EntryFile, which hashes the PNG's
 * current state, so a changed PNG is looked up under a new name. Load and Peek go through
 * OpenEntry, which checks the header before its numbers are used. Store and StoreInfo meet in
 * Write, which fills a temporary file and renames it into place.
 */
#include "platform/SpriteCache.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// The pixels follow the header, rows without padding, so the mapped file is the surface.
struct Header {
    char magic[8];
    std::uint32_t width, height, format, opaque;
    std::int32_t variantWidth, variantHeight;
    std::uint32_t rgb, hasPixels; // 0: only what the picture is, no pixels
    std::uint64_t pngSize;
    std::int64_t pngMtime;
    std::uint8_t padding[8];
};
// The header is written and read as raw bytes, so its layout is the file format. A changed field
// needs a changed Magic too, or entries already on disk would be read with the wrong meaning.
static_assert(sizeof(Header) == 64);
constexpr char Magic[8] = {'S', 'L', 'V', 'P', 'X', '0', '3', '\0'};

// XORs in each byte, then multiplies modulo 2^64. The result names files, so it must stay the same
// from one run to the next.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// Both formats take four bytes a pixel, which the length, pitch and row calculations below rely
// on.
bool Supported(Uint32 format) {
    return format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// Creates what is missing of `dir` with mode 0700 and narrows the cache folder itself to 0700:
// another user must not be able to plant entries or links in it.
bool MakePrivateFolder(const std::filesystem::path& dir) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        const auto parent = dir.parent_path();
        // Missing parents are created first, from the top down. The root is its own parent, so
        // `parent != dir` ends the recursion there.
        if (errno != ENOENT || (!parent.empty() && parent != dir && !MakePrivateFolder(parent))) {
            return false;
        }
        return ::mkdir(dir.c_str(), S_IRWXU) == 0 || errno == EEXIST;
    }
    // When folders are missing, this test applies to the nearest existing ancestor as well, so
    // nothing is created below a folder owned by someone else.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// Opens an entry for reading: a regular file of ours, never through a link or a FIFO. Reads
// its header and checks it against the picture and the variant asked for, and the file's length
// against the header (a truncated or padded entry is damaged). -1 when any of that fails, or
// when `pixels` are asked for and the entry holds none.
int OpenEntry(const std::filesystem::path& file, std::uint64_t pngSize, std::int64_t pngMtime,
              const SpriteCache::Variant& variant, bool pixels, Header& h) {
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a FIFO; the S_ISREG test
    // then turns it down.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    // The order counts: header fields are compared only after a full 64 bytes were read. With
    // pixels, a 100 x 50 entry must be 64 + 100 * 50 * 4 = 20064 bytes long; without, exactly 64.
    // The 16384 limit keeps the pixels within 1 GiB, so later casts to int fit.
    const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    info.st_uid == ::geteuid() &&
                    ::pread(fd, &h, sizeof h, 0) == static_cast<ssize_t>(sizeof h) &&
                    std::memcmp(h.magic, Magic, sizeof Magic) == 0 && h.pngSize == pngSize &&
                    h.pngMtime == pngMtime && h.variantWidth == variant.width &&
                    h.variantHeight == variant.height && h.rgb == variant.rgb && h.width > 0 &&
                    h.height > 0 && h.width <= 16384 && h.height <= 16384 && Supported(h.format) &&
                    (h.hasPixels != 0 || !pixels) &&
                    static_cast<std::uint64_t>(info.st_size) ==
                        sizeof h + (h.hasPixels != 0 ? std::uint64_t{h.width} * h.height * 4 : 0);
    if (!ok) {
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor and closes it.
    return fd;
}

// A write may take only part of the data, so the loop moves on by what was accepted and retries
// after a signal. False can leave a partly written file, which Write removes.
bool WriteAll(int fd, const void* data, std::size_t length) {
    const auto* at = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t n = ::write(fd, at, length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        at += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// Matches the names Write gives its unfinished files. Finished entries start with a hex digit,
// never a dot.
bool IsTemporary(const std::string& name) {
    return !name.empty() && name.front() == '.' && name.find(".tmp-") != std::string::npos;
}

} // namespace

// Runs the waits in the order they were handed over, then forgets them, so the destructor's call
// after an explicit one does not repeat them.
void SpriteCache::Settle() {
    for (const auto& wait : _finally) {
        wait();
    }
    _finally.clear();
}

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

// Also hands back the size and modification time it hashed, so that callers compare or store the
// same values in the header. Nullopt when the PNG's size or time cannot be read.
std::optional<std::filesystem::path> SpriteCache::EntryFile(const std::filesystem::path& png,
                                                            const Variant& variant,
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
    // A raw tick count of the file clock, only ever compared for equality.
    mtime = static_cast<std::int64_t>(time.time_since_epoch().count());
    char name[32];
    // Sixteen hex digits and ".px" make 19 characters. The line breaks in the hashed text keep
    // neighbouring numbers apart: size 12 with time 3 differs from size 1 with time 23.
    std::snprintf(name, sizeof name, "%016llx.px",
                  static_cast<unsigned long long>(
                      Fnv1a(absolute.string() + '\n' + std::to_string(size) + '\n' +
                            std::to_string(mtime) + '\n' + std::to_string(variant.width) + 'x' +
                            std::to_string(variant.height) + '\n' + std::to_string(variant.rgb))));
    return _dir / name;
}

// The source is left with null pointers, so its destructor releases nothing.
SpriteCache::Pixels::Pixels(Pixels&& other) noexcept
    : _map(std::exchange(other._map, nullptr)), _length(std::exchange(other._length, 0)),
      _surface(std::exchange(other._surface, nullptr)), _opaque(other._opaque) {}

SpriteCache::Pixels& SpriteCache::Pixels::operator=(Pixels&& other) noexcept {
    // Moving an object onto itself would otherwise unmap the pixels and keep pointers to them.
    if (this != &other) {
        this->~Pixels();
        _map = std::exchange(other._map, nullptr);
        _length = std::exchange(other._length, 0);
        _surface = std::exchange(other._surface, nullptr);
        _opaque = other._opaque;
    }
    return *this;
}

SpriteCache::Pixels::~Pixels() {
    // The surface only borrows the mapped pixels, so freeing it leaves the mapping to be released
    // separately, afterwards.
    SDL_FreeSurface(_surface);
    if (_map != nullptr) {
        ::munmap(_map, _length);
    }
}

std::optional<SpriteCache::Pixels> SpriteCache::Load(const std::filesystem::path& png,
                                                     Variant variant) const {
    std::uint64_t size = 0;
    std::int64_t mtime = 0;
    const auto file = EntryFile(png, variant, size, mtime);
    Header h{};
    const int fd = file ? OpenEntry(*file, size, mtime, variant, true, h) : -1;
    if (fd < 0) {
        return std::nullopt;
    }
    const std::size_t length = sizeof h + std::size_t{h.width} * h.height * 4;
    // A resized entry is drawn whole at once: map all its pages in one go rather than fault them
    // in one by one. A picture at its own size is often only looked at.
    const int flags = MAP_PRIVATE | (variant.width > 0 ? MAP_POPULATE : 0);
    // The mapping outlives the descriptor. It also keeps the file's contents reachable if the
    // entry is removed or replaced by a rename meanwhile.
    void* map = ::mmap(nullptr, length, PROT_READ, flags, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) {
        return std::nullopt;
    }
    // The pixels start right after the header, and the pitch is exactly width * 4 because rows are
    // stored without padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(map) + sizeof h, static_cast<int>(h.width), static_cast<int>(h.height),
        32, static_cast<int>(h.width * 4), h.format);
    if (surface == nullptr) {
        ::munmap(map, length);
        return std::nullopt;
    }
    return Pixels(map, length, surface, h.opaque != 0);
}

std::optional<SpriteCache::Info> SpriteCache::Peek(const std::filesystem::path& png) const {
    std::uint64_t size = 0;
    std::int64_t mtime = 0;
    const auto file = EntryFile(png, {}, size, mtime);
    Header h{};
    // Passing false for `pixels` accepts the header-only entries of StoreInfo, which Load turns
    // down.
    const int fd = file ? OpenEntry(*file, size, mtime, {}, false, h) : -1;
    if (fd < 0) {
        return std::nullopt;
    }
    ::close(fd);
    return Info{static_cast<int>(h.width), static_cast<int>(h.height), h.opaque != 0};
}

bool SpriteCache::Store(const std::filesystem::path& png, SDL_Surface* surface, bool opaque,
                        Variant variant) {
    // Write reads `surface->pixels` directly, so a surface that must be locked first is refused.
    if (surface == nullptr || !Supported(surface->format->format) || SDL_MUSTLOCK(surface)) {
        return false;
    }
    return Write(png, variant, {surface->w, surface->h, opaque}, surface->format->format, surface);
}

bool SpriteCache::StoreInfo(const std::filesystem::path& png, const Info& info) {
    // OpenEntry rejects a zero width or height, so such an entry could never be read back.
    if (info.width <= 0 || info.height <= 0) {
        return false;
    }
    // Uses the same file name as Store without a variant, so a later StoreInfo replaces an entry
    // that has pixels with one that has none.
    return Write(png, {}, info, info.opaque ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888,
                 nullptr);
}

bool SpriteCache::Write(const std::filesystem::path& png, const Variant& variant, const Info& info,
                        Uint32 format, SDL_Surface* surface) {
    std::uint64_t size = 0;
    std::int64_t mtime = 0;
    const auto file = EntryFile(png, variant, size, mtime);
    if (!file) {
        return false;
    }
    std::error_code ec;
    if (!MakePrivateFolder(_dir)) {
        return false;
    }
    // Runs at the first write of each cache object, so one that only reads never scans the folder.
    // The total is taken before the new entry is added.
    if (!_checkedSize) {
        _checkedSize = true;
        ::chmod(_dir.c_str(), S_IRWXU);
        std::uintmax_t total = 0;
        for (const auto& e : std::filesystem::directory_iterator(_dir, ec)) {
            // What a killed writer left: its lock is free.
            if (IsTemporary(e.path().filename().string())) {
                const int fd = ::open(e.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
                // While a writer still holds its lock, LOCK_NB makes this fail at once and the
                // file stays. The lock belongs to the open file, so a writer in this same process
                // counts too.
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
        return false;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    // mkstemp has replaced the X's in `pattern` by now, so this is the file's real name.
    const std::filesystem::path temp = pattern;
    Header h{};
    std::memcpy(h.magic, Magic, sizeof Magic);
    h.width = static_cast<std::uint32_t>(info.width);
    h.height = static_cast<std::uint32_t>(info.height);
    h.format = format;
    h.opaque = info.opaque ? 1 : 0;
    h.hasPixels = surface != nullptr ? 1 : 0;
    h.variantWidth = variant.width;
    h.variantHeight = variant.height;
    h.rgb = variant.rgb;
    h.pngSize = size;
    h.pngMtime = mtime;
    bool ok = WriteAll(fd, &h, sizeof h);
    const std::size_t row = static_cast<std::size_t>(info.width) * 4;
    // Rows that already lie end to end go out in one write. Otherwise each row is written alone
    // and its padding dropped: at width 10 and pitch 64, 40 bytes are kept and 24 skipped. Without
    // a surface the loop does nothing and the header is the whole entry.
    if (surface != nullptr && static_cast<std::size_t>(surface->pitch) == row) {
        ok = ok && WriteAll(fd, surface->pixels, row * static_cast<std::size_t>(surface->h));
    } else {
        for (int y = 0; ok && surface != nullptr && y < surface->h; ++y) {
            ok = WriteAll(fd,
                          static_cast<const Uint8*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(y) * surface->pitch,
                          row);
        }
    }
    // The close stands on the left so that it happens even after a failed write, and its own error
    // counts as a failure too.
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        // The temporary file is in the same folder, so the rename swaps it in as one step: a
        // reader finds the former entry or the complete new one, never a half-written file.
        std::filesystem::rename(temp, *file, ec);
    }
    // `ec` may still hold an error from the folder scan, but it is looked at only when `ok` is
    // true, and then the rename has just set it anew.
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace platform
