// The save store's decoding, layer by layer. The first byte picks the layer, the rest is its
// input:
//   0  a whole stored file, deciphered with the store's password
//   1  any bytes enciphered properly, so the inner Base64 and byte-order-mark steps see them
//   2  a JSON text written and read back: it must come back byte for byte
//   3  Base64 text: what decodes must encode back to the same text
//   4  cipher text: what deciphers (valid padding) must encipher back to the same bytes

#include "core/Crypto.h"
#include "core/Rijndael256.h"
#include "core/SaveCodec.h"

#include <cstdlib>
#include <span>
#include <string>

using namespace selvanor;

namespace {

constexpr const char* Password = "fuzz";

const Bytes& Salt() {
    static const Bytes salt(SaveCodec::SaltSize, 0x5A);
    return salt;
}

const Bytes& Iv() {
    static const Bytes iv(SaveCodec::IvSize, 0xA5);
    return iv;
}

const Bytes& Key() {
    static const Bytes key =
        *Pbkdf2HmacSha1(Password, Salt(), SaveCodec::Iterations, Rijndael256::KeySize);
    return key;
}

std::span<const std::uint8_t, Rijndael256::KeySize> KeySpan() {
    return std::span<const std::uint8_t, Rijndael256::KeySize>(Key().data(), Rijndael256::KeySize);
}

std::span<const std::uint8_t, Rijndael256::BlockSize> IvSpan() {
    return std::span<const std::uint8_t, Rijndael256::BlockSize>(Iv().data(),
                                                                 Rijndael256::BlockSize);
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t layer = data[0] % 5;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (layer) {
    case 0:
        SaveCodec::Decode(text, Password);
        break;
    case 1: {
        Bytes payload = Salt();
        payload.insert(payload.end(), Iv().begin(), Iv().end());
        const Bytes cipher = RijndaelCbcEncrypt(KeySpan(), IvSpan(), rest);
        payload.insert(payload.end(), cipher.begin(), cipher.end());
        const auto decoded =
            SaveCodec::Decode(std::string(Utf8Bom) + Base64Encode(payload), Password);
        // It deciphers, so only the inner Base64 can fail.
        if (!decoded.Ok && decoded.Error.find("Base64") == std::string::npos) {
            std::abort();
        }
        break;
    }
    case 2: {
        const auto file = SaveCodec::Encode(text, Password, Salt(), Iv());
        if (!file) {
            std::abort();
        }
        const auto decoded = SaveCodec::Decode(*file, Password);
        const bool fits = file->size() <= SaveCodec::MaxFileBytes;
        // Only the mark the writer adds is taken off: a text with its own keeps it.
        if (fits && (!decoded.Ok || decoded.Json != text)) {
            std::abort();
        }
        if (!fits && decoded.Ok) {
            std::abort();
        }
        break;
    }
    case 3:
        if (auto bytes = Base64Decode(text)) {
            if (Base64Encode(*bytes) != Trimmed(text)) {
                std::abort();
            }
        }
        break;
    case 4:
        if (auto plain = RijndaelCbcDecrypt(KeySpan(), IvSpan(), rest)) {
            const Bytes again = RijndaelCbcEncrypt(KeySpan(), IvSpan(), *plain);
            if (again != Bytes(rest.begin(), rest.end())) {
                std::abort();
            }
        }
        break;
    }
    return 0;
}
