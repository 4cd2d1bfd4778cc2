/*
 * Implements the Rijndael block cipher with 256-bit blocks and keys, and CBC mode with padding on
 * top of it. The constructor expands the key into round keys, the block functions run the rounds
 * on a copy of their input, and the CBC functions chain blocks and add or strip the padding. Both
 * substitution tables are computed at compile time. AES fixes the block at 16 bytes, so an AES
 * routine cannot read this output.
 */
#include "core/Rijndael256.h"

#include <algorithm>
#include <openssl/crypto.h>

namespace selvanor {
namespace {

// Doubles x in GF(2^8). A bit shifted out of the byte is dropped by the cast and made good with
// 0x1b: 0x57 gives 0xae, and 0xae gives 0x47.
constexpr std::uint8_t XTime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1b : 0x00));
}

// Shift-and-add multiplication with XOR as the sum: 0x57 times 3 is 0x57 ^ 0xae = 0xf9.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if ((b & 1) != 0) {
            product ^= a;
        }
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t RotateLeft(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

// The S-box is the multiplicative inverse in GF(2^8) followed by the affine map; computing it
// keeps a 256-entry table of magic numbers out of the source. p walks the powers of the
// generator 3 and q the powers of its inverse, so q is always the inverse of p; the walk is short
// enough for every compiler's constant evaluation.
constexpr std::array<std::uint8_t, 256> MakeSBox() {
    std::array<std::uint8_t, 256> box{};
    std::uint8_t p = 1;
    std::uint8_t q = 1;
    // p visits each of the 255 non-zero values once before it returns to 1, so only box[0] is left
    // to set by hand. The first pass gives p = 0x03, q = 0xf6 and box[0x03] = 0x7b.
    do {
        p = static_cast<std::uint8_t>(p ^ XTime(p));
        q = static_cast<std::uint8_t>(q ^ (q << 1));
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if ((q & 0x80) != 0) {
            q = static_cast<std::uint8_t>(q ^ 0x09);
        }
        const std::uint8_t affine = static_cast<std::uint8_t>(
            q ^ RotateLeft(q, 1) ^ RotateLeft(q, 2) ^ RotateLeft(q, 3) ^ RotateLeft(q, 4));
        box[p] = static_cast<std::uint8_t>(affine ^ 0x63);
    } while (p != 1);
    box[0] = 0x63; // zero has no inverse
    return box;
}

constexpr std::array<std::uint8_t, 256> MakeInverse(const std::array<std::uint8_t, 256>& box) {
    std::array<std::uint8_t, 256> inverse{};
    for (int x = 0; x < 256; ++x) {
        // This works because the S-box is a permutation: each slot is written exactly once.
        inverse[box[static_cast<std::size_t>(x)]] = static_cast<std::uint8_t>(x);
    }
    return inverse;
}

constexpr auto SBox = MakeSBox();
constexpr auto InvSBox = MakeInverse(SBox);
static_assert(SBox[0x00] == 0x63 && SBox[0x53] == 0xed && SBox[0xff] == 0x16);

constexpr int Columns = 8; // Nb: 256-bit block = 8 columns of 4 bytes
// Row r is rotated left by Shift[r] columns; for an 8-column block the offsets are 0, 1, 3, 4.
constexpr int Shift[4] = {0, 1, 3, 4};

// The state is column-major, as the block's bytes come: byte r + 4c is row r of column c.
using State = Rijndael256::Block;

void AddRoundKey(State& state, const Rijndael256::Block& key) {
    for (std::size_t i = 0; i < state.size(); ++i) {
        state[i] ^= key[i];
    }
}

void SubBytes(State& state, const std::array<std::uint8_t, 256>& box) {
    for (auto& b : state) {
        b = box[b];
    }
}

void ShiftRows(State& state, bool inverse) {
    for (int r = 1; r < 4; ++r) {
        // The row is gathered in a buffer first, because writing in place would overwrite columns
        // still to be read. Row 0 does not move, so the loop starts at 1.
        std::uint8_t row[Columns];
        for (int c = 0; c < Columns; ++c) {
            // Adding Columns keeps the left side of % from going negative. In row 2, column 6
            // takes from (6 + 3) % 8 = 1, and the inverse sends it back: (1 - 3 + 8) % 8 = 6.
            int from = inverse ? (c - Shift[r] + Columns) % Columns : (c + Shift[r]) % Columns;
            row[c] = state[static_cast<std::size_t>(r + 4 * from)];
        }
        for (int c = 0; c < Columns; ++c) {
            state[static_cast<std::size_t>(r + 4 * c)] = row[c];
        }
    }
}

void MixColumns(State& state, bool inverse) {
    const std::uint8_t m0 = inverse ? 0x0e : 0x02;
    const std::uint8_t m1 = inverse ? 0x0b : 0x03;
    const std::uint8_t m2 = inverse ? 0x0d : 0x01;
    const std::uint8_t m3 = inverse ? 0x09 : 0x01;
    for (int c = 0; c < Columns; ++c) {
        std::uint8_t* col = &state[static_cast<std::size_t>(4 * c)];
        // Each output byte depends on all four old bytes, so they are saved before the column is
        // overwritten.
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Multiply(a0, m0) ^ Multiply(a1, m1) ^ Multiply(a2, m2) ^ Multiply(a3, m3);
        col[1] = Multiply(a0, m3) ^ Multiply(a1, m0) ^ Multiply(a2, m1) ^ Multiply(a3, m2);
        col[2] = Multiply(a0, m2) ^ Multiply(a1, m3) ^ Multiply(a2, m0) ^ Multiply(a3, m1);
        col[3] = Multiply(a0, m1) ^ Multiply(a1, m2) ^ Multiply(a2, m3) ^ Multiply(a3, m0);
    }
}

} // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, KeySize> key) {
    // Key expansion with Nk = 8 words of key and Nb = 8 words per round key.
    constexpr int KeyWords = 8;
    // One round key is added before the first round and one after each round, hence Rounds + 1.
    constexpr int TotalWords = Columns * (Rounds + 1);
    std::array<std::array<std::uint8_t, 4>, TotalWords> w{};
    for (int i = 0; i < KeyWords; ++i) {
        for (int j = 0; j < 4; ++j) {
            w[i][j] = key[static_cast<std::size_t>(4 * i + j)];
        }
    }
    std::uint8_t rcon = 0x01;
    for (int i = KeyWords; i < TotalWords; ++i) {
        std::array<std::uint8_t, 4> t = w[i - 1];
        // Word i is word i - 8 XORed with a value derived from word i - 1. Every eighth word
        // rotates, substitutes and adds the round constant; the word halfway between, such as word
        // 12, is only substituted, a step that Rijndael adds for keys longer than six words.
        if (i % KeyWords == 0) {
            t = {SBox[t[1]], SBox[t[2]], SBox[t[3]], SBox[t[0]]};
            t[0] ^= rcon;
            rcon = XTime(rcon);
        } else if (i % KeyWords == 4) {
            for (auto& b : t) {
                b = SBox[b];
            }
        }
        for (int j = 0; j < 4; ++j) {
            w[i][j] = w[i - KeyWords][j] ^ t[j];
        }
    }
    for (int round = 0; round <= Rounds; ++round) {
        for (int c = 0; c < Columns; ++c) {
            for (int j = 0; j < 4; ++j) {
                _roundKeys[round][static_cast<std::size_t>(4 * c + j)] = w[Columns * round + c][j];
            }
        }
    }
    // A plain fill of an array about to go out of scope may be optimised away; OPENSSL_cleanse is
    // not.
    OPENSSL_cleanse(w.data(), sizeof(w));
}

Rijndael256::~Rijndael256() {
    OPENSSL_cleanse(_roundKeys.data(), sizeof(_roundKeys));
}

Rijndael256::Block Rijndael256::EncryptBlock(const Block& plain) const {
    State state = plain;
    AddRoundKey(state, _roundKeys[0]);
    for (int round = 1; round <= Rounds; ++round) {
        SubBytes(state, SBox);
        ShiftRows(state, false);
        // The last round has no column mixing, and DecryptBlock relies on that when it skips the
        // inverse at round 0.
        if (round != Rounds) {
            MixColumns(state, false);
        }
        AddRoundKey(state, _roundKeys[round]);
    }
    return state;
}

Rijndael256::Block Rijndael256::DecryptBlock(const Block& cipher) const {
    State state = cipher;
    AddRoundKey(state, _roundKeys[Rounds]);
    // Encryption is undone from the last round key back to the first. The inverse mixing must
    // follow AddRoundKey, since the round keys are stored unmixed.
    for (int round = Rounds - 1; round >= 0; --round) {
        ShiftRows(state, true);
        SubBytes(state, InvSBox);
        AddRoundKey(state, _roundKeys[round]);
        if (round != 0) {
            MixColumns(state, true);
        }
    }
    return state;
}

std::vector<std::uint8_t>
RijndaelCbcEncrypt(std::span<const std::uint8_t, Rijndael256::KeySize> key,
                   std::span<const std::uint8_t, Rijndael256::BlockSize> iv,
                   std::span<const std::uint8_t> plain) {
    constexpr std::size_t B = Rijndael256::BlockSize;
    const Rijndael256 cipher(key);
    // 40 bytes get 24 bytes of value 24 and become 64; 32 bytes get a whole block of 32 and also
    // become 64. Empty input yields one block of padding.
    const std::size_t padding = B - plain.size() % B; // 1..32: a full block when already aligned
    std::vector<std::uint8_t> out(plain.size() + padding);
    Rijndael256::Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    for (std::size_t offset = 0; offset < out.size(); offset += B) {
        Rijndael256::Block block;
        for (std::size_t i = 0; i < B; ++i) {
            const std::size_t at = offset + i;
            const std::uint8_t byte =
                at < plain.size() ? plain[at] : static_cast<std::uint8_t>(padding);
            block[i] = byte ^ chain[i];
        }
        // The ciphertext block just made is mixed into the next plaintext block; the first block
        // uses the IV instead.
        chain = cipher.EncryptBlock(block);
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>>
RijndaelCbcDecrypt(std::span<const std::uint8_t, Rijndael256::KeySize> key,
                   std::span<const std::uint8_t, Rijndael256::BlockSize> iv,
                   std::span<const std::uint8_t> cipherText) {
    constexpr std::size_t B = Rijndael256::BlockSize;
    // Encryption always pads, so valid ciphertext has at least one whole block. This also makes
    // out.back() below well defined.
    if (cipherText.empty() || cipherText.size() % B != 0) {
        return std::nullopt;
    }
    const Rijndael256 cipher(key);
    std::vector<std::uint8_t> out(cipherText.size());
    Rijndael256::Block chain;
    std::copy(iv.begin(), iv.end(), chain.begin());
    for (std::size_t offset = 0; offset < cipherText.size(); offset += B) {
        Rijndael256::Block block;
        std::copy_n(cipherText.begin() + static_cast<std::ptrdiff_t>(offset), B, block.begin());
        const Rijndael256::Block plain = cipher.DecryptBlock(block);
        for (std::size_t i = 0; i < B; ++i) {
            out[offset + i] = plain[i] ^ chain[i];
        }
        // The next block is unchained with this ciphertext, not with the decrypted text.
        chain = block;
    }
    const std::uint8_t padding = out.back();
    // The upper bound keeps out.size() - padding from wrapping round. A last byte of 24 in 64
    // bytes requires the final 24 bytes to be 24 and leaves 40.
    if (padding == 0 || padding > B) {
        return std::nullopt;
    }
    for (std::size_t i = out.size() - padding; i < out.size(); ++i) {
        if (out[i] != padding) {
            return std::nullopt;
        }
    }
    out.resize(out.size() - padding);
    return out;
}

} // namespace selvanor
