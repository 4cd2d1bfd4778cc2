#include "platform/DecodePool.h"

#include <SDL_image.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    return a->w == b->w && a->h == b->h && a->format->format == b->format->format &&
           std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->w * a->h * 4)) == 0;
}

// Pictures decoded on the pool are the ones decoded in place, and so are their copies as drawn
// (made only when the drawn size or tint differs); a missing one is an error, and a pool ended
// with work still queued neither hangs nor leaves a future waiting for ever.
TEST(DecodePool, DecodesLikeTheCallerWouldAndEndsWithWorkQueued) {
    const fs::path dir =
        fs::temp_directory_path() / ("selvanor-pool-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<fs::path> files;
    for (int i = 0; i < 6; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30 + i, 20, 32, SDL_PIXELFORMAT_RGBA32);
        for (int p = 0; p < s->w * s->h; ++p) {
            static_cast<Uint32*>(s->pixels)[p] = static_cast<Uint32>(p * 2654435761u);
        }
        files.push_back(dir / ("p" + std::to_string(i) + ".png"));
        ASSERT_EQ(IMG_SavePNG(s, files.back().c_str()), 0);
        SDL_FreeSurface(s);
    }
    {
        platform::DecodePool pool(2);
        // As drawn: not known, its own size, smaller, larger, its own size tinted, tinted smaller.
        const std::vector<platform::DrawnSize> drawn = {
            {}, {31, 20}, {15, 9}, {64, 41}, {34, 20, 0x80ff40}, {7, 5, 0x102030}};
        std::vector<std::future<platform::DecodePool::Decoded>> results;
        for (std::size_t i = 0; i < files.size(); ++i) {
            results.push_back(pool.Decode(files[i], drawn[i]));
        }
        auto missing = pool.Decode(dir / "missing.png");
        for (std::size_t i = 0; i < files.size(); ++i) {
            auto pooled = results[i].get();
            auto direct = platform::DecodeSprite(files[i]);
            ASSERT_TRUE(pooled && direct) << files[i];
            EXPECT_TRUE(SamePixels(pooled->own->Surface(), (*direct)->Surface())) << files[i];
            const bool resized = i >= 2;
            ASSERT_EQ(pooled->drawn != nullptr, resized) << files[i];
            if (resized) {
                const platform::DrawnSize& d = drawn[i];
                EXPECT_EQ(pooled->drawnAs, d);
                auto here = platform::ResizeSprite((*direct)->Surface(), (*direct)->Opaque(),
                                                   d.width, d.height, d.rgb);
                ASSERT_NE(here, nullptr);
                EXPECT_TRUE(SamePixels(pooled->drawn->Surface(), here->Surface())) << files[i];
            }
        }
        EXPECT_FALSE(missing.get());
    }
    std::vector<std::future<platform::DecodePool::Decoded>> abandoned;
    {
        platform::DecodePool pool(1);
        for (int round = 0; round < 50; ++round) {
            abandoned.push_back(pool.Decode(files[0]));
        }
    }
    for (auto& f : abandoned) {
        try {
            EXPECT_TRUE(f.get()); // done before the end, or
        } catch (const std::future_error& e) {
            EXPECT_EQ(e.code(), std::future_errc::broken_promise); // dropped unbegun
        }
    }
    fs::remove_all(dir);
}

} // namespace
