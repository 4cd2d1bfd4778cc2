/*
 * Exercises an on-disk pixel cache through real files: a small text file serves as the source
 * picture, surfaces filled with one colour serve as its pixels, and what comes back is compared
 * with what went in. The first test is one long sequence whose steps build on the entries left by
 * earlier ones, so its blocks can't be reordered freely. The other two cover the folder's
 * permissions, leftovers and links, and how the default folder follows the environment.
 */
#include "platform/SpriteCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side apart. Within one process the path is
// the same each time, so two of these must not be alive at once: the second would wipe the first
// one's files.
struct Dir {
    fs::path path = fs::temp_directory_path() / ("selvanor-cache-" + std::to_string(::getpid()));
    Dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
};

// The fill is a raw pixel value in the given format, not a colour to convert. The caller frees the
// surface.
SDL_Surface* Picture(Uint32 fill, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, format);
    SDL_FillRect(s, nullptr, fill);
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) {
        return false;
    }
    // Goes row by row because the two pitches may differ; only the 7 * 4 = 28 bytes of pixels in a
    // row count, not any padding after them.
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

void ForEachEntry(const fs::path& dir, const std::function<void(const fs::path&)>& f) {
    for (const auto& e : fs::directory_iterator(dir)) {
        f(e.path());
    }
}

TEST(SpriteCache, StoredPixelsComeBackUntilThePictureChangesAndDamagedEntriesAreIgnored) {
    Dir dir;
    const fs::path png = dir.path / "a.png";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // cache looks at it. Its text is no real PNG, so nothing here can depend on decoding it.
    std::ofstream(png) << "first";
    platform::SpriteCache cache(dir.path / "cache");
    EXPECT_FALSE(cache.Load(png));
    EXPECT_FALSE(cache.Peek(png));

    SDL_Surface* original = Picture(0xff223344, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_TRUE(cache.Store(png, original, true));
    auto entry = cache.Load(png);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->Opaque());
    EXPECT_TRUE(SamePixels(entry->Surface(), original));
    const auto info = cache.Peek(png);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 7);
    EXPECT_EQ(info->height, 5);
    EXPECT_TRUE(info->opaque);
    // A picture's other variants are entries of their own.
    EXPECT_FALSE(cache.Load(png, {7, 5, 0xff0000}));
    SDL_Surface* tinted = Picture(0x80220000);
    ASSERT_TRUE(cache.Store(png, tinted, false, {7, 5, 0xff0000}));
    auto red = cache.Load(png, {7, 5, 0xff0000});
    ASSERT_TRUE(red);
    EXPECT_FALSE(red->Opaque());
    EXPECT_TRUE(SamePixels(red->Surface(), tinted));
    // One differing value is enough to miss: another colour here, a width of 8 instead of 7 below.
    EXPECT_FALSE(cache.Load(png, {7, 5, 0x00ff00}));
    EXPECT_FALSE(cache.Load(png, {8, 5, 0xff0000}));
    // Mapped pixels stay as they were while held, when the entry is written again meanwhile.
    SDL_Surface* other = Picture(0xff556677, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_TRUE(cache.Store(png, other, true));
    // This entry was loaded before the second Store, so a rewrite of the same file in place could
    // show through its mapping.
    EXPECT_TRUE(SamePixels(entry->Surface(), original));
    auto replaced = std::move(*cache.Load(png));
    EXPECT_TRUE(SamePixels(replaced.Surface(), other));
    SDL_FreeSurface(other);

    // An entry of only what the picture is: its size and opacity, no pixels to map.
    ASSERT_TRUE(cache.StoreInfo(png, {70, 50, false}));
    // The description took the place of the plain entry's pixels, so Peek can succeed where Load
    // misses.
    EXPECT_FALSE(cache.Load(png));
    const auto described = cache.Peek(png);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->width, 70);
    EXPECT_FALSE(described->opaque);
    EXPECT_TRUE(cache.Load(png, {7, 5, 0xff0000})) << "the resized variant stays";

    // The picture changes (another size): no entry applies any more.
    std::ofstream(png) << "second, longer";
    EXPECT_FALSE(cache.Load(png));
    EXPECT_FALSE(cache.Load(png, {7, 5, 0xff0000}));
    EXPECT_FALSE(cache.Peek(png));
    // Only the frame's own layouts are kept.
    SDL_Surface* rgba = Picture(0x11223344, SDL_PIXELFORMAT_RGBA32);
    EXPECT_FALSE(cache.Store(png, rgba, false));
    ASSERT_TRUE(cache.Store(png, original, false));
    // Shows that the entry fits the changed picture, so the misses below come from the damage
    // alone.
    ASSERT_TRUE(cache.Load(png));
    // A truncated or lengthened entry is ignored, not half read.
    for (const int change : {-3, 3}) {
        // Stored afresh each round, otherwise the +3 would just give back the length that the -3
        // took off.
        ASSERT_TRUE(cache.Store(png, original, false));
        ForEachEntry(dir.path / "cache", [&](const fs::path& e) {
            // The cast turns -3 into a huge unsigned number, and the sum wraps round to the size
            // less 3.
            fs::resize_file(e, fs::file_size(e) + static_cast<std::uintmax_t>(change));
        });
        EXPECT_FALSE(cache.Load(png)) << change;
        EXPECT_FALSE(cache.Peek(png)) << change;
    }
    // So is an entry whose header says another picture size than its length holds.
    ASSERT_TRUE(cache.Store(png, original, false));
    ForEachEntry(dir.path / "cache", [&](const fs::path& e) {
        // Opening for both reading and writing keeps the old content, so the length stays while
        // the width drops from 7 to 5: the header then asks for 25 pixels where 35 are held.
        std::fstream f(e, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(8);
        const std::uint32_t width = 5;
        f.write(reinterpret_cast<const char*>(&width), sizeof width);
    });
    EXPECT_FALSE(cache.Load(png));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(tinted);
    SDL_FreeSurface(original);
}

TEST(SpriteCache, TheFolderIsPrivateTemporariesAreUnpredictableAndPlantedLinksAreNotRead) {
    Dir dir;
    const fs::path png = dir.path / "a.png";
    std::ofstream(png) << "picture";
    // With no mask, a folder gets the full mode it is asked for, so owner-only access must come
    // from the cache itself. The mask belongs to the whole process; no ASSERT may return before it
    // is restored.
    const mode_t old = ::umask(0);
    platform::SpriteCache cache(dir.path / "cache" / "sprites");
    SDL_Surface* picture = Picture(0x55667788);
    // What a writer killed mid-write left behind.
    fs::create_directories(dir.path / "cache" / "sprites");
    // Planted after the cache was constructed, so it is Store that has to clear it away.
    std::ofstream(dir.path / "cache" / "sprites" / ".dead.px.tmp-AAAAAA") << "x";
    cache.Store(png, picture, false);
    ::umask(old);
    EXPECT_EQ(fs::status(dir.path / "cache" / "sprites").permissions() & fs::perms::all,
              fs::perms::owner_all);
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(dir.path / "cache" / "sprites")) {
        entries.push_back(e.path());
    }
    ASSERT_EQ(entries.size(), 1u); // the entry; no temporary, the leftover removed
    EXPECT_EQ(entries[0].extension(), ".px");

    // Someone swaps the entry for a link to a file of theirs: it is not read.
    const fs::path entry = entries[0];
    // The link leads to the very bytes that were valid a moment ago, so the miss is due to the
    // link and not to the content.
    fs::rename(entry, dir.path / "elsewhere.px");
    fs::create_symlink(dir.path / "elsewhere.px", entry);
    EXPECT_FALSE(cache.Load(png));
    SDL_FreeSurface(picture);
}

TEST(SpriteCache, TheDefaultFolderFollowsXdgCacheHomeAndAnEmptyValueMeansItsDefault) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied because setenv may invalidate the pointer; afterwards the pointer only tells whether
    // the variable was set, which keeps unset and empty apart when restoring.
    const std::string keep = saved ? saved : "";
    setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    EXPECT_EQ(*platform::SpriteCache::DefaultDir(), fs::path("/tmp/xdg-cache/selvanor/sprites"));
    setenv("XDG_CACHE_HOME", "", 1);
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        EXPECT_EQ(*platform::SpriteCache::DefaultDir(),
                  fs::path(home) / ".cache" / "selvanor" / "sprites");
    }
    if (saved) {
        setenv("XDG_CACHE_HOME", keep.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

} // namespace
