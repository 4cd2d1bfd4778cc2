#pragma once
// Rijndael with a 256-bit block and a 256-bit key (14 rounds), the form the save store uses.
// OpenSSL only has AES (the 128-bit-block subset), so the block cipher is ours; CBC with PKCS #7
// padding is layered on top.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace selvanor {

class Rijndael256 {
public:
    static constexpr std::size_t BlockSize = 32;
    static constexpr std::size_t KeySize = 32;
    using Block = std::array<std::uint8_t, BlockSize>;

    explicit Rijndael256(std::span<const std::uint8_t, KeySize> key);
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    Block EncryptBlock(const Block& plain) const;
    Block DecryptBlock(const Block& cipher) const;

private:
    static constexpr int Rounds = 14;
    // One 32-byte round key per round, plus the initial one.
    std::array<Block, Rounds + 1> _roundKeys{};
};

// CBC with PKCS #7 padding; the output is always a whole number of blocks, at least one.
std::vector<std::uint8_t>
RijndaelCbcEncrypt(std::span<const std::uint8_t, Rijndael256::KeySize> key,
                   std::span<const std::uint8_t, Rijndael256::BlockSize> iv,
                   std::span<const std::uint8_t> plain);

// Nullopt when the length is not a positive multiple of the block or the padding is not valid
// PKCS #7 (which is also what a wrong key almost always gives).
std::optional<std::vector<std::uint8_t>>
RijndaelCbcDecrypt(std::span<const std::uint8_t, Rijndael256::KeySize> key,
                   std::span<const std::uint8_t, Rijndael256::BlockSize> iv,
                   std::span<const std::uint8_t> cipher);

} // namespace selvanor
