#include "platform/BlendBlit.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The blend must give exactly what SDL's own blit gives, wherever the picture lands.
TEST(BlendBlit, MatchesSdlsBlitForEveryAlphaAndPlacement) {
    std::mt19937 random(7);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(picture->pixels);
    for (int i = 0; i < picture->w * picture->h; ++i) {
        // Runs of clear and solid pixels beside every alpha in between.
        const Uint32 alpha = i % 5 == 0 ? 0u : i % 5 == 1 ? 255u : random() & 0xff;
        p[i] = alpha << 24 | (random() & 0xffffff);
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    struct Case {
        int x, y;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {5, 4, {0, 0, 64, 48}},         // inside
        {-9, -5, {0, 0, 64, 48}},       // over the top-left corner
        {50, 40, {0, 0, 64, 48}},       // over the bottom-right corner
        {10, 10, {14, 12, 9, 7}},       // cut by the clip
        {10, 10, {-20, -20, 200, 200}}, // a clip larger than the frame
        {70, 10, {0, 0, 64, 48}},       // off the frame
    };
    for (const Case& c : cases) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_XRGB8888);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_XRGB8888);
        for (int i = 0; i < 64 * 48; ++i) {
            static_cast<Uint32*>(ours->pixels)[i] = static_cast<Uint32*>(sdls->pixels)[i] =
                random() & 0xffffff;
        }
        ASSERT_TRUE(platform::BlendOnto(ours, picture, c.x, c.y, c.clip));
        SDL_SetClipRect(sdls, &c.clip);
        SDL_Rect at{c.x, c.y, picture->w, picture->h};
        SDL_BlitSurface(picture, nullptr, sdls, &at);
        int differ = 0;
        for (int i = 0; i < 64 * 48; ++i) {
            differ +=
                ((static_cast<Uint32*>(ours->pixels)[i] ^ static_cast<Uint32*>(sdls->pixels)[i]) &
                 0xffffff) != 0;
        }
        EXPECT_EQ(differ, 0) << "picture at " << c.x << "," << c.y;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
    // Other layouts are left to SDL.
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_XRGB8888);
    EXPECT_FALSE(platform::BlendOnto(frame, rgba, 0, 0, {0, 0, 8, 8}));
    SDL_FreeSurface(frame);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
}

} // namespace
