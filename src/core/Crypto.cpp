/*
 * Converts bytes to and from base64, derives keys from passwords and draws random bytes, all
 * through libcrypto. The functions share no state. Decoding, derivation and random generation
 * report failure as nullopt, while encoding gives an empty string.
 */
#include "core/Crypto.h"

#include <climits>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace selvanor {
namespace {

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
    // Four characters per started group of three bytes: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    std::string out(4 * ((size + 2) / 3), '\0');
    if (size == 0) {
        return out;
    }
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(written < 0 ? 0 : static_cast<std::size_t>(written));
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // The length is a nonzero multiple of four here, so index size - 2 exists.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Only the trailing padding is exempt, so an '=' further in, or white space inside the text,
    // is refused.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) {
            return std::nullopt;
        }
    }
    Bytes out(text.size() / 4 * 3);
    if (text.empty()) {
        return out;
    }
    const int decoded =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<std::size_t>(decoded) != out.size()) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3 bytes, and dropping 2
    // leaves the single byte 'M'.
    out.resize(out.size() - padding);
    return out;
}

std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations,
                                    std::size_t length) {
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), key.data()) != 1) {
        return std::nullopt;
    }
    return key;
}

std::optional<Bytes> RandomBytes(std::size_t count) {
    Bytes out(count);
    // A count of zero skips the generator and returns an empty vector, not a failure.
    if (count != 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        return std::nullopt;
    }
    return out;
}

} // namespace selvanor
