#include "platform/SpriteDecoder.h"

#include "platform/DynamicSymbol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <libdeflate.h>
#include <optional>
#include <png.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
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

// libdeflate is loaded when a sprite is first decoded: a start whose pictures all come from the
// sprite cache never needs it. Without it every PNG goes through libpng.
struct Libdeflate {
    decltype(&libdeflate_alloc_decompressor) alloc = nullptr;
    decltype(&libdeflate_free_decompressor) free = nullptr;
    decltype(&libdeflate_zlib_decompress) inflate = nullptr;
    decltype(&libdeflate_crc32) crc32 = nullptr;
    bool ok = false;
};

const Libdeflate& Deflate() {
    static const Libdeflate loaded = [] {
        Libdeflate d;
        void* library = ::dlopen("libdeflate.so.0", RTLD_LAZY | RTLD_LOCAL);
        d.ok = library != nullptr &&
               BindSymbol(library, "libdeflate_alloc_decompressor", d.alloc) &&
               BindSymbol(library, "libdeflate_free_decompressor", d.free) &&
               BindSymbol(library, "libdeflate_zlib_decompress", d.inflate) &&
               BindSymbol(library, "libdeflate_crc32", d.crc32);
        return d;
    }();
    return loaded;
}

std::uint32_t BigEndian32(const Uint8* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The whole file, or nothing when it cannot be read or is implausibly large for a sprite.
std::optional<std::vector<Uint8>> ReadWhole(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::vector<Uint8>> out;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size < 256 * 1024 * 1024) {
        std::vector<Uint8> bytes(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (got == bytes.size()) {
            out = std::move(bytes);
        }
    }
    ::close(fd);
    return out;
}

Uint8 Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<Uint8>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place; `prev` is the row above, already undone (zeros for the
// first row). False for an unknown filter.
bool Unfilter(Uint8 filter, Uint8* row, const Uint8* prev, std::size_t length, std::size_t bpp) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t x = bpp; x < length; ++x) {
            row[x] = static_cast<Uint8>(row[x] + row[x - bpp]);
        }
        return true;
    case 2:
        for (std::size_t x = 0; x < length; ++x) {
            row[x] = static_cast<Uint8>(row[x] + prev[x]);
        }
        return true;
    case 3:
        for (std::size_t x = 0; x < length; ++x) {
            const int left = x >= bpp ? row[x - bpp] : 0;
            row[x] = static_cast<Uint8>(row[x] + ((left + prev[x]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t x = 0; x < length; ++x) {
            const int left = x >= bpp ? row[x - bpp] : 0;
            const int upLeft = x >= bpp ? prev[x - bpp] : 0;
            row[x] = static_cast<Uint8>(row[x] + Paeth(left, prev[x], upLeft));
        }
        return true;
    default:
        return false;
    }
}

// Four bytes at once, each added modulo 256 on its own.
Uint32 AddBytes(Uint32 a, Uint32 b) {
    return ((a & 0x7f7f7f7fu) + (b & 0x7f7f7f7fu)) ^ ((a ^ b) & 0x80808080u);
}

// R, G, B, A in memory to B, G, R, A (ARGB8888 on a little-endian machine), and back.
Uint32 SwapRedBlue(Uint32 v) {
    return (v & 0xff00ff00u) | (v & 0xffu) << 16 | (v >> 16 & 0xffu);
}

// Undoes the filters of 8-bit RGBA rows and turns them into ARGB8888, in the inflated buffer
// itself: row y's pixels move y + 1 bytes down (over the filter bytes), which never passes a
// byte not yet read. The rows above are read back from where they already landed. Sets `alpha`
// to the AND of every alpha value; false for an unknown filter.
bool UnfilterRgbaInPlace(Uint8* raw, std::uint32_t w, std::uint32_t h, Uint32& alpha) {
    const std::size_t stride = std::size_t{w} * 4;
    Uint32 all = 0xffffffffu;
    for (std::uint32_t y = 0; y < h; ++y) {
        const Uint8 filter = raw[(stride + 1) * y];
        const Uint8* from = raw + (stride + 1) * y + 1;
        Uint8* to = raw + stride * y;
        const Uint8* above = y > 0 ? raw + stride * (y - 1) : nullptr;
        Uint32 left = 0, upLeft = 0;
        for (std::uint32_t x = 0; x < w; ++x) {
            Uint32 v = 0, up = 0;
            std::memcpy(&v, from + 4 * x, 4);
            if (above != nullptr) {
                std::memcpy(&up, above + 4 * x, 4);
                up = SwapRedBlue(up);
            }
            switch (filter) {
            case 0:
                break;
            case 1:
                v = AddBytes(v, left);
                break;
            case 2:
                v = AddBytes(v, up);
                break;
            case 3: // floor((left + up) / 2) byte by byte
                v = AddBytes(v, (left & up) + ((left ^ up) >> 1 & 0x7f7f7f7fu));
                break;
            case 4: {
                Uint32 predicted = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    predicted |= Uint32{Paeth(static_cast<int>(left >> shift & 0xff),
                                              static_cast<int>(up >> shift & 0xff),
                                              static_cast<int>(upLeft >> shift & 0xff))}
                                 << shift;
                }
                v = AddBytes(v, predicted);
                break;
            }
            default:
                return false;
            }
            all &= v;
            const Uint32 out = SwapRedBlue(v);
            std::memcpy(to + 4 * x, &out, 4);
            left = v;
            upLeft = up;
        }
    }
    alpha = all >> 24;
    return true;
}

// The pictures the art tools write (8-bit RGBA or RGB, not interlaced, every chunk intact):
// inflated in one call by libdeflate, several times faster than libpng's streaming inflate, and
// unfiltered straight into the frame's byte order. Nothing for any other PNG, or a damaged one:
// libpng then decodes it or says what is wrong.
std::unique_ptr<DecodedSprite> DecodeCommon(const std::filesystem::path& file) {
    const Libdeflate& deflate = Deflate();
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || !deflate.ok) {
        return nullptr;
    }
    const auto bytes = ReadWhole(file);
    static constexpr Uint8 Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!bytes || bytes->size() < 8 || std::memcmp(bytes->data(), Signature, 8) != 0) {
        return nullptr;
    }
    const Uint8* data = bytes->data();
    std::uint32_t w = 0, h = 0;
    std::size_t bpp = 0;
    std::vector<Uint8> idat;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        if (bytes->size() - at < 12) {
            return nullptr;
        }
        const std::uint32_t length = BigEndian32(data + at);
        if (length > bytes->size() - at - 12) {
            return nullptr;
        }
        const Uint8* type = data + at + 4;
        const Uint8* body = type + 4;
        if (deflate.crc32(0, type, length + 4) != BigEndian32(body + length)) {
            return nullptr;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // 8 bits, RGB or RGBA, deflate, adaptive filters, no interlacing.
            if (length != 13 || body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] != 0 ||
                body[11] != 0 || body[12] != 0) {
                return nullptr;
            }
            w = BigEndian32(body);
            h = BigEndian32(body + 4);
            bpp = body[9] == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.insert(idat.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0 || (type[0] & 0x20) == 0) {
            // A colour key, or a critical chunk this reader does not know: libpng's to judge.
            if (std::memcmp(type, "PLTE", 4) != 0) {
                return nullptr;
            }
        }
        at += std::size_t{length} + 12;
    }
    if (bpp == 0 || w == 0 || h == 0 || w > MaxSide || h > MaxSide || idat.empty()) {
        return nullptr;
    }
    const std::size_t stride = std::size_t{w} * bpp;
    const std::size_t rawSize = (stride + 1) * h;
    PixelMemory raw = AllocatePixels(rawSize);
    libdeflate_decompressor* inflater = deflate.alloc();
    if (!raw || inflater == nullptr) {
        if (inflater != nullptr) {
            deflate.free(inflater);
        }
        return nullptr;
    }
    std::size_t inflated = 0;
    const auto status =
        deflate.inflate(inflater, idat.data(), idat.size(), raw.get(), rawSize, &inflated);
    deflate.free(inflater);
    if (status != LIBDEFLATE_SUCCESS || inflated != rawSize) {
        return nullptr;
    }
    if (bpp == 4) {
        // No second buffer: the pixels end up where the inflated rows were.
        Uint32 alpha = 0;
        if (!UnfilterRgbaInPlace(raw.get(), w, h, alpha)) {
            return nullptr;
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            raw.get(), static_cast<int>(w), static_cast<int>(h), 32, static_cast<int>(stride),
            SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            return nullptr;
        }
        auto out = std::make_unique<DecodedSprite>(std::move(raw), surface, false);
        if (alpha == 0xff) {
            out->MarkOpaque();
        }
        return out;
    }
    auto out = DecodedSprite::Blank(static_cast<int>(w), static_cast<int>(h),
                                    SDL_PIXELFORMAT_ARGB8888, false);
    if (!out) {
        return nullptr;
    }
    const std::vector<Uint8> zeros(stride, 0);
    const Uint8* prev = zeros.data();
    Uint32 alpha = 0xff;
    auto* pixels = static_cast<Uint8*>(out->Surface()->pixels);
    for (std::uint32_t y = 0; y < h; ++y) {
        Uint8* row = raw.get() + (stride + 1) * y;
        if (!Unfilter(row[0], row + 1, prev, stride, bpp)) {
            return nullptr;
        }
        prev = row + 1;
        // R, G, B(, A) to the bytes B, G, R, A of ARGB8888 in memory.
        Uint8* to = pixels + std::size_t{w} * 4 * y;
        const Uint8* from = row + 1;
        for (std::uint32_t x = 0; x < w; ++x, from += bpp, to += 4) {
            const Uint8 a = bpp == 4 ? from[3] : 0xff;
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = a;
            alpha &= a;
        }
    }
    if (alpha == 0xff) {
        out->MarkOpaque();
    }
    return out;
}

} // namespace

void PixelMemoryFree::operator()(Uint8* p) const {
    if (mapped > 0) {
        ::munmap(p, mapped);
    } else {
        delete[] p;
    }
}

PixelMemory AllocatePixels(std::size_t bytes) {
    constexpr std::size_t large = 1024 * 1024;
    if (bytes >= large) {
        void* map =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map != MAP_FAILED) {
            // Not MAP_POPULATE: that holds the process's memory map locked while it fills, and
            // the other decoding threads and the frame wait on it.
            ::madvise(map, bytes, MADV_POPULATE_WRITE);
            return PixelMemory(static_cast<Uint8*>(map), PixelMemoryFree{bytes});
        }
    }
    return PixelMemory(new (std::nothrow) Uint8[bytes]);
}

std::unique_ptr<DecodedSprite> DecodedSprite::Blank(int w, int h, Uint32 format, bool opaque) {
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    PixelMemory pixels = AllocatePixels(bytes);
    SDL_Surface* surface =
        pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), w, h, 32, w * 4, format)
               : nullptr;
    if (surface == nullptr) {
        return nullptr;
    }
    return std::make_unique<DecodedSprite>(std::move(pixels), surface, opaque);
}

std::unique_ptr<DecodedSprite> ResizeSprite(SDL_Surface* source, bool opaque, int w, int h,
                                            Uint32 rgb) {
    auto out = DecodedSprite::Blank(w, h, source->format->format, opaque);
    if (!out || SDL_SoftStretchLinear(source, nullptr, out->Surface(), nullptr) != 0) {
        return nullptr;
    }
    if (rgb == 0xffffff) {
        return out;
    }
    SDL_Surface* copy = out->Surface();
    const SDL_PixelFormat* f = copy->format;
    const Uint32 mul[3] = {rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff};
    const Uint32 masks[3] = {f->Rmask, f->Gmask, f->Bmask};
    const Uint8 shifts[3] = {f->Rshift, f->Gshift, f->Bshift};
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * copy->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 p = row[x];
            for (int c = 0; c < 3; ++c) {
                const Uint32 v = ((p & masks[c]) >> shifts[c]) * mul[c] / 255;
                p = (p & ~masks[c]) | (v << shifts[c]);
            }
            row[x] = p;
        }
    }
    return out;
}

void DecodedSprite::MarkOpaque() {
    SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormatFrom(
        _pixels.get(), _surface->w, _surface->h, 32, _surface->pitch, SDL_PIXELFORMAT_XRGB8888);
    if (opaque != nullptr) {
        SDL_FreeSurface(_surface);
        _surface = opaque;
        _opaque = true;
    }
}

engine::Result<std::unique_ptr<DecodedSprite>> DecodeSprite(const std::filesystem::path& file) {
    if (auto common = DecodeCommon(file)) {
        return common;
    }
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
    PixelMemory owned(pixels);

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
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(owned.get(), static_cast<int>(w), static_cast<int>(h),
                                           32, static_cast<int>(pitch), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return engine::Error{file.string() + ": " + SDL_GetError()};
    }
    auto out = std::make_unique<DecodedSprite>(std::move(owned), surface, false);
    if (opaque) {
        out->MarkOpaque();
    }
    return out;
}

} // namespace platform
