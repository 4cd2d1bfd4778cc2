/*
 * Gives the fuzz targets a fixed colour table, a text view of the raw input and a way to replace a
 * parser's callbacks with empty ones.
 */
#pragma once
// Helpers shared by the fuzz targets.

#include "content/DataParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace selvanor::fuzz {

inline JapanColorsSO Colors() {
    return JapanColorsSO({{"синий", {0.1f, 0.3f, 0.8f, 1.0f}},
                          {"Зелёный", {0.2f, 0.7f, 0.3f, 1.0f}},
                          {"red", {0.9f, 0.1f, 0.1f, 1.0f}}});
}

// The view borrows the bytes and has no terminating zero.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Quiet(DataParser& parser) {
    parser.SetDebugLog([](std::string_view) {});
    parser.SetFailedObject([] {});
}

} // namespace selvanor::fuzz
