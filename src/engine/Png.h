#pragma once
// PNG encoding of captures (fast settings: compression level 3 and the single Up row filter,
// about three times quicker than the library's defaults on full-screen pages for a file about a
// fifth larger; bench/share_capture_png measures both) and decoding.

#include "engine/Result.h"
#include "engine/RgbImage.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

std::vector<std::uint8_t> EncodePng(const RgbImage& image);
// Writes the file whole or reports why not.
Result<bool> WritePngFile(const RgbImage& image, const std::filesystem::path& file);
// Any PNG, converted to 8-bit RGB (alpha is dropped).
Result<RgbImage> DecodePng(const std::vector<std::uint8_t>& bytes);
Result<RgbImage> ReadPngFile(const std::filesystem::path& file);

} // namespace engine
