/*
 * Converts between RgbImage and PNG bytes in memory through libpng, with file functions on top.
 * Callbacks let libpng write to or read from a vector that it reaches through its io pointer. An
 * error inside libpng jumps back to the setjmp point of the running function, which frees the
 * libpng structs and returns an empty vector when encoding or an Error when decoding.
 */
#include "engine/Png.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <png.h>

namespace engine {
namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// A vector has nothing to flush, but libpng would replace a null flush callback with its own,
// which treats the io pointer as a FILE*.
void NoFlush(png_structp) {}

// Read position in a borrowed byte vector, which must outlive the decoding.
struct ReadCursor {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset;
};
void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (cursor->offset + length > cursor->bytes->size()) {
        // png_error does not return: it jumps to the setjmp point in DecodePng, so the copy below
        // is not reached.
        png_error(png, "truncated PNG");
    }
    std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
}

} // namespace

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // setjmp gives 0 on the first pass; a later libpng error comes back here with a non-zero
    // value. The empty result is what WritePngFile takes as failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // A guess to save reallocations, not a limit: 1920 x 1080 has 6,220,800 pixel bytes, so
    // 1,556,224 are reserved.
    out.reserve(image.pixels.size() / 4 + 1024);
    png_set_write_fn(png, &out, WriteToVector, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 3 with the single Up filter: on a full-screen page this encodes about three times
    // faster than level 6 with adaptive filtering, in a file about a fifth larger.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(image.Pixel(0, y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Result<bool> WritePngFile(const RgbImage& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) {
        return Error{"cannot write an empty picture to " + file.string()};
    }
    // Encoding comes before the file is opened, so a failed encoding leaves an existing file as it
    // was.
    const auto bytes = EncodePng(image);
    if (bytes.empty()) {
        return Error{"PNG encoding failed for " + file.string()};
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // Closing writes out buffered data and can fail, so the state is tested afterwards; a failed
    // open shows up in the same test.
    stream.close();
    if (!stream) {
        return Error{"cannot write " + file.string()};
    }
    return true;
}

Result<RgbImage> DecodePng(const std::vector<std::uint8_t>& bytes) {
    // The size test comes first because the signature check reads eight bytes. The cursor below
    // still starts at 0, as libpng reads the signature itself.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        return Error{"not a PNG picture"};
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Error{"out of memory reading a PNG"};
    }
    RgbImage image;
    ReadCursor cursor{&bytes, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Error{"corrupt PNG picture"};
    }
    png_set_read_fn(png, &cursor, ReadFromVector);
    png_read_info(png, info);
    // Together these bring palette, grey, 16-bit and alpha pictures to three bytes per pixel, the
    // row layout of RgbImage. They must be set before png_read_update_info, which applies them to
    // the row format.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    image = RgbImage(static_cast<int>(png_get_image_width(png, info)),
                     static_cast<int>(png_get_image_height(png, info)));
    // libpng fills the picture through these row pointers, so its pixel buffer must not be
    // reallocated until png_read_image is done.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        rows[static_cast<std::size_t>(y)] = image.Pixel(0, y);
    }
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

Result<RgbImage> ReadPngFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return Error{"cannot open " + file.string()};
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    auto image = DecodePng(bytes);
    if (!image) {
        return Error{file.string() + ": " + image.ErrorMessage()};
    }
    return image;
}

} // namespace engine
