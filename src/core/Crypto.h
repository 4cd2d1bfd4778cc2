#pragma once
// Thin wrappers over libcrypto for the pieces the save store needs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvanor {

using Bytes = std::vector<std::uint8_t>;

// Standard alphabet with '=' padding, no line breaks.
std::string Base64Encode(const std::uint8_t* data, std::size_t size);
inline std::string Base64Encode(const Bytes& data) {
    return Base64Encode(data.data(), data.size());
}
// Strict: only the standard alphabet, length a multiple of four, padding only at the end.
// Surrounding ASCII white space is ignored (a hand-edited file often ends in a newline).
std::optional<Bytes> Base64Decode(std::string_view text);

// PBKDF2 with HMAC-SHA1 over the password's bytes (the caller passes UTF-8).
std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations,
                                    std::size_t length);

// Cryptographically strong random bytes; nullopt if the generator fails.
std::optional<Bytes> RandomBytes(std::size_t count);

} // namespace selvanor
