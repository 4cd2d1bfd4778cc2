#include "platform/SpriteDecoder.h"

#include <cstdio>
#include <png.h>
#include <string>
#include <vector>

namespace platform {
namespace {

struct ReadState {
    std::FILE* file = nullptr;
    char message[160] = "";
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Sprites are drawn on screens up to 16384 pixels across; a larger picture is not one of ours.
constexpr png_uint_32 MaxSide = 16384;

} // namespace

std::unique_ptr<DecodedSprite> DecodedSprite::Blank(int w, int h, Uint32 format, bool opaque) {
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    std::unique_ptr<Uint8[]> pixels(new (std::nothrow) Uint8[bytes]);
    SDL_Surface* surface =
        pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), w, h, 32, w * 4, format)
               : nullptr;
    if (surface == nullptr) {
        return nullptr;
    }
    return std::make_unique<DecodedSprite>(std::move(pixels), surface, opaque);
}

engine::Result<std::unique_ptr<DecodedSprite>> DecodeSprite(const std::filesystem::path& file) {
    ReadState state;
    state.file = std::fopen(file.c_str(), "rbe");
    if (state.file == nullptr) {
        return engine::Error{"cannot open " + file.string()};
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(state.file);
        return engine::Error{"out of memory reading " + file.string()};
    }
    // Filled only between setjmp and the end, and released on both ways out.
    Uint8* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(state.file);
        delete[] pixels;
        delete[] rows;
        return engine::Error{file.string() + ": " + state.message};
    }
    png_init_io(png, state.file);
    // Each chunk's CRC is still checked; the stream's own checksum only repeats that check.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > MaxSide || h > MaxSide) {
        png_error(png, "picture size out of range");
    }
    const int type = png_get_color_type(png, info);
    const bool hasAlpha =
        (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Bytes B, G, R, A in memory: ARGB8888 on a little-endian machine, as SDL names it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        png_set_bgr(png);
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{w} * 4) {
        png_error(png, "unexpected pixel layout");
    }
    const std::size_t pitch = std::size_t{w} * 4;
    pixels = new Uint8[pitch * h];
    rows = new png_bytep[h];
    for (png_uint_32 y = 0; y < h; ++y) {
        rows[y] = pixels + pitch * y;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(state.file);
    delete[] rows;
    std::unique_ptr<Uint8[]> owned(pixels);

    bool opaque = true;
    if (hasAlpha) {
        const auto* p = reinterpret_cast<const Uint32*>(owned.get());
        const std::size_t count = std::size_t{w} * h;
        Uint32 all = 0xffffffffu;
        for (std::size_t i = 0; i < count; ++i) {
            all &= p[i];
        }
        opaque = (all & 0xff000000u) == 0xff000000u;
    }
    // An ARGB8888 picture whose alpha is 255 throughout is the same bytes as XRGB8888.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        owned.get(), static_cast<int>(w), static_cast<int>(h), 32, static_cast<int>(pitch),
        opaque ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return engine::Error{file.string() + ": " + SDL_GetError()};
    }
    return std::make_unique<DecodedSprite>(std::move(owned), surface, opaque);
}

} // namespace platform
