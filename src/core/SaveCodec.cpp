/*
 * Wraps JSON text in a password-protected text file and unwraps it again. Encoding adds the
 * byte-order mark, applies Base64, enciphers under a key derived from the password and salt, then
 * applies Base64 once more to salt, vector and cipher text together. Decoding undoes these steps
 * in reverse and stops at the first that fails, with a message naming it. The salt and vector
 * travel in the file, so the password is all a reader has to supply.
 */
#include "core/SaveCodec.h"

#include "core/Rijndael256.h"

#include <openssl/crypto.h>
#include <span>

namespace selvanor {
namespace {

// Drops one leading mark at most. Text without a mark, or shorter than one, comes back unchanged.
std::string_view SkipBom(std::string_view text) {
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) {
        text.remove_prefix(Utf8Bom.size());
    }
    return text;
}

// Wipes the derived key when it goes out of scope.
struct KeyGuard {
    // A reference, so the guard must be declared after the key it wipes: it is then destroyed
    // first, while the bytes still exist.
    Bytes& key;
    ~KeyGuard() { OPENSSL_cleanse(key.data(), key.size()); }
};

} // namespace

std::optional<std::string> SaveCodec::Encode(std::string_view json, std::string_view password) {
    auto salt = RandomBytes(SaltSize);
    auto iv = RandomBytes(IvSize);
    if (!salt || !iv) {
        return std::nullopt;
    }
    return Encode(json, password, *salt, *iv);
}

std::optional<std::string> SaveCodec::Encode(std::string_view json, std::string_view password,
                                             const Bytes& salt, const Bytes& iv) {
    // The fixed-size span over the vector below takes its length on trust, so a shorter one would
    // be read past its end.
    if (salt.size() != SaltSize || iv.size() != IvSize) {
        return std::nullopt;
    }
    std::string withBom;
    withBom.reserve(Utf8Bom.size() + json.size());
    withBom.append(Utf8Bom).append(json);
    // The mark goes inside this inner Base64. Ten bytes of JSON become 13 with the mark and 20
    // Base64 characters, which padding fills up to one 32-byte block.
    const std::string inner =
        Base64Encode(reinterpret_cast<const std::uint8_t*>(withBom.data()), withBom.size());

    auto key = Pbkdf2HmacSha1(password, salt, Iterations, Rijndael256::KeySize);
    if (!key) {
        return std::nullopt;
    }
    KeyGuard guard{*key};
    const Bytes cipher = RijndaelCbcEncrypt(
        std::span<const std::uint8_t, Rijndael256::KeySize>(key->data(), Rijndael256::KeySize),
        std::span<const std::uint8_t, Rijndael256::BlockSize>(iv.data(), IvSize),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(inner.data()),
                                      inner.size()));

    Bytes payload;
    payload.reserve(SaltSize + IvSize + cipher.size());
    payload.insert(payload.end(), salt.begin(), salt.end());
    payload.insert(payload.end(), iv.begin(), iv.end());
    payload.insert(payload.end(), cipher.begin(), cipher.end());

    std::string file(Utf8Bom);
    file += Base64Encode(payload);
    return file;
}

SaveCodec::Decoded SaveCodec::Decode(std::string_view file, std::string_view password) {
    Decoded result;
    if (file.size() > MaxFileBytes) {
        result.Error = "the file is longer than " + std::to_string(MaxFileBytes) +
                       " bytes: not a stored value";
        return result;
    }
    auto payload = Base64Decode(SkipBom(file));
    if (!payload) {
        result.Error = "the file is not Base64 text";
        return result;
    }
    // The smallest payload is 32 + 32 + 32 = 96 bytes, since padding gives even an empty text one
    // block. This must come before the salt and vector are cut out by fixed offsets.
    if (payload->size() < SaltSize + IvSize + Rijndael256::BlockSize ||
        (payload->size() - SaltSize - IvSize) % Rijndael256::BlockSize != 0) {
        result.Error = "the file is too short or not a whole number of cipher blocks";
        return result;
    }
    const Bytes salt(payload->begin(), payload->begin() + SaltSize);
    auto key = Pbkdf2HmacSha1(password, salt, Iterations, Rijndael256::KeySize);
    if (!key) {
        result.Error = "the key could not be derived";
        return result;
    }
    KeyGuard guard{*key};
    auto inner = RijndaelCbcDecrypt(
        std::span<const std::uint8_t, Rijndael256::KeySize>(key->data(), Rijndael256::KeySize),
        std::span<const std::uint8_t, Rijndael256::BlockSize>(payload->data() + SaltSize, IvSize),
        std::span<const std::uint8_t>(payload->data() + SaltSize + IvSize,
                                      payload->size() - SaltSize - IvSize));
    if (!inner) {
        result.Error = "bad padding after deciphering (wrong password or damaged file)";
        return result;
    }
    auto text =
        Base64Decode(std::string_view(reinterpret_cast<const char*>(inner->data()), inner->size()));
    // A wrong key can leave valid padding by chance; this second test catches nearly all of those
    // cases.
    if (!text) {
        result.Error = "the deciphered text is not Base64 (wrong password or damaged file)";
        return result;
    }
    result.Json = std::string(
        SkipBom(std::string_view(reinterpret_cast<const char*>(text->data()), text->size())));
    result.Ok = true;
    return result;
}

} // namespace selvanor
