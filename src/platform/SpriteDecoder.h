#pragma once
// A sprite's PNG decoded straight into the frame's layout: XRGB8888 when every pixel is opaque,
// ARGB8888 (straight alpha, as SDL blends it) otherwise. One pass, into memory that is not
// cleared first, with no conversion afterwards. The PNGs the art tools write are inflated by
// libdeflate at once; any other goes through libpng.

#include "engine/Result.h"

#include <SDL.h>
#include <filesystem>
#include <memory>
#include <utility>

namespace platform {

// Memory for pixels, not cleared. A large block is mapped with its pages in place at once: a
// picture is written whole right after, and faulting its pages in one by one costs more than
// filling them.
struct PixelMemoryFree {
    std::size_t mapped = 0; // bytes mapped; 0: from new[]
    void operator()(Uint8* p) const;
};
using PixelMemory = std::unique_ptr<Uint8[], PixelMemoryFree>;
PixelMemory AllocatePixels(std::size_t bytes);

class DecodedSprite {
public:
    DecodedSprite(PixelMemory pixels, SDL_Surface* surface, bool opaque)
        : _pixels(std::move(pixels)), _surface(surface), _opaque(opaque) {}
    DecodedSprite(DecodedSprite&& other) noexcept
        : _pixels(std::move(other._pixels)), _surface(std::exchange(other._surface, nullptr)),
          _opaque(other._opaque) {}
    DecodedSprite& operator=(DecodedSprite&&) = delete;
    DecodedSprite(const DecodedSprite&) = delete;
    DecodedSprite& operator=(const DecodedSprite&) = delete;
    ~DecodedSprite() { SDL_FreeSurface(_surface); }

    // Over the pixels this object holds.
    SDL_Surface* Surface() const { return _surface; }
    bool Opaque() const { return _opaque; }

    // A picture of w x h in `format` whose pixels are left for the caller to fill.
    static std::unique_ptr<DecodedSprite> Blank(int w, int h, Uint32 format, bool opaque);
    // An ARGB8888 picture found to be opaque throughout becomes XRGB8888: the same bytes, which
    // SDL then copies without blending.
    void MarkOpaque();

private:
    PixelMemory _pixels;
    SDL_Surface* _surface;
    bool _opaque;
};

engine::Result<std::unique_ptr<DecodedSprite>> DecodeSprite(const std::filesystem::path& png);

// A copy of the sprite's pixels stretched (bilinear) to w x h, with red, green and blue
// multiplied by the tint `rgb` (0xRRGGBB; 0xffffff leaves them); null when it cannot be made.
std::unique_ptr<DecodedSprite> ResizeSprite(SDL_Surface* from, bool opaque, int w, int h,
                                            Uint32 rgb);

} // namespace platform
