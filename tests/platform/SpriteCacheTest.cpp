#include "platform/SpriteCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Dir {
    fs::path path = fs::temp_directory_path() / ("selvanor-cache-" + std::to_string(::getpid()));
    Dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
};

SDL_Surface* Picture(Uint32 fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, fill);
    return s;
}

TEST(SpriteCache, StoredPixelsComeBackUntilThePictureChangesAndDamagedEntriesAreIgnored) {
    Dir dir;
    const fs::path png = dir.path / "a.png";
    std::ofstream(png) << "first";
    platform::SpriteCache cache(dir.path / "cache");
    EXPECT_FALSE(cache.Load(png));

    SDL_Surface* original = Picture(0x11223344);
    cache.Store(png, original, true);
    auto entry = cache.Load(png);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->opaque);
    ASSERT_EQ(entry->surface->w, 7);
    ASSERT_EQ(entry->surface->h, 5);
    EXPECT_EQ(entry->surface->format->format, original->format->format);
    EXPECT_EQ(std::memcmp(entry->surface->pixels, original->pixels, 7 * 5 * 4), 0);
    SDL_FreeSurface(entry->surface);

    // The picture changes (another size): the entry no longer applies.
    std::ofstream(png) << "second, longer";
    EXPECT_FALSE(cache.Load(png));
    cache.Store(png, original, false);
    auto again = cache.Load(png);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->opaque);
    SDL_FreeSurface(again->surface);
    // A truncated entry is ignored, not half read.
    for (const auto& e : fs::directory_iterator(dir.path / "cache")) {
        fs::resize_file(e.path(), fs::file_size(e.path()) - 3);
    }
    EXPECT_FALSE(cache.Load(png));
    SDL_FreeSurface(original);
}

TEST(SpriteCache, TheFolderIsPrivateTemporariesAreUnpredictableAndPlantedLinksAreNotRead) {
    Dir dir;
    const fs::path png = dir.path / "a.png";
    std::ofstream(png) << "picture";
    const mode_t old = ::umask(0);
    platform::SpriteCache cache(dir.path / "cache" / "sprites");
    SDL_Surface* picture = Picture(0x55667788);
    // What a writer killed mid-write left behind.
    fs::create_directories(dir.path / "cache" / "sprites");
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
    fs::rename(entry, dir.path / "elsewhere.px");
    fs::create_symlink(dir.path / "elsewhere.px", entry);
    EXPECT_FALSE(cache.Load(png));
    SDL_FreeSurface(picture);
}

TEST(SpriteCache, TheDefaultFolderFollowsXdgCacheHomeAndAnEmptyValueMeansItsDefault) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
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
