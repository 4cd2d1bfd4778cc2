#pragma once
// The on-device form of one save-store value:
//   file  = BOM + Base64(salt[32] + iv[32] + Rijndael256-CBC-PKCS7(key, iv, UTF-8 of inner))
//   inner = Base64(BOM + UTF-8 JSON text)
//   key   = PBKDF2-HMAC-SHA1(UTF-8 password, salt, 1000 iterations, 32 bytes)
// Other implementations of the same recipe read these files and we read theirs.

#include "core/Crypto.h"

#include <optional>
#include <string>
#include <string_view>

namespace selvanor {

inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

class SaveCodec {
public:
    static constexpr std::size_t SaltSize = 32;
    static constexpr std::size_t IvSize = 32;
    static constexpr int Iterations = 1000;
    // Room for a value of a few tens of kilobytes; a longer file is refused before deciphering.
    static constexpr std::size_t MaxFileBytes = 256 * 1024;

    // Fresh salt and vector from the system's random source; nullopt if it fails.
    static std::optional<std::string> Encode(std::string_view json, std::string_view password);
    // With a given salt and vector (both 32 bytes), for reproducible files.
    static std::optional<std::string> Encode(std::string_view json, std::string_view password,
                                             const Bytes& salt, const Bytes& iv);

    struct Decoded {
        bool Ok = false;
        std::string Json;  // the JSON text, without its byte-order mark
        std::string Error; // why the file cannot be read, when not Ok
    };
    static Decoded Decode(std::string_view file, std::string_view password);
};

} // namespace selvanor
