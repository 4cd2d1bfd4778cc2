/*
 * Tests the save format from the bottom up: block cipher, CBC mode and key derivation against a
 * fixture of reference vectors, then Base64, then the codec that combines them. The hex helpers
 * turn fixture text into bytes and results back into text for comparison. The codec tests take one
 * encoded file apart with the lower-level functions, so a change in layout shows even when
 * encoding and decoding still agree with each other.
 */
#include "core/Crypto.h"
#include "core/Rijndael256.h"
#include "core/SaveCodec.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <span>
#include <sstream>
#include <string>

namespace selvanor {
namespace {

// Takes two digits at a time, so "0a1" gives the single byte 0x0a and the odd digit is dropped. A
// pair that does not start like a number makes std::stoi throw.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Writes the high half of each byte first, in lower case: 0xbb becomes "bb". Results are compared
// as text, so the fixture's expected values must be lower case too.
std::string ToHex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The reference file: groups of NAME=hex lines separated by blank lines, '#' comments.
std::vector<std::map<std::string, std::string>> ReadVectors() {
    // The check below does not stop the function. With a missing file the loop reads nothing, the
    // result is empty and the counters at the end of the vector test fail as well.
    std::ifstream in(SELVANOR_FIXTURES_DIR "/rijndael256.txt");
    EXPECT_TRUE(in.good()) << "missing fixture rijndael256.txt";
    std::vector<std::map<std::string, std::string>> groups;
    std::map<std::string, std::string> current;
    std::string line;
    // Skipping an empty group lets several blank lines in a row count as one separator.
    auto flush = [&] {
        if (!current.empty()) {
            groups.push_back(current);
            current.clear();
        }
    };
    while (std::getline(in, line)) {
        // With CRLF line ends a blank line would otherwise hold one character and never close its
        // group, and each value would end in a stray character.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            flush();
            continue;
        }
        // A comment line is skipped without closing the group around it.
        if (line[0] == '#') {
            continue;
        }
        // Splits at the first '=' and trims nothing, so spaces in a name belong to the map key, as
        // in "PBKDF2 PASSWORD(UTF-8)". A name repeated in one group keeps its last value.
        auto eq = line.find('=');
        if (eq != std::string::npos) {
            current[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    // The last group may end at the end of the file with no blank line after it.
    flush();
    return groups;
}

using KeySpan = std::span<const std::uint8_t, Rijndael256::KeySize>;
using IvSpan = std::span<const std::uint8_t, Rijndael256::BlockSize>;

TEST(CipherTest, ReferenceVectorsOfTheBlockCipherCbcAndKeyDerivation) {
    int ecb = 0, cbc = 0, pbkdf2 = 0;
    for (const auto& g : ReadVectors()) {
        // The names present in a group choose its test. Key derivation has to be sorted out first,
        // because KEY is the expected result there but an input in the other two kinds.
        if (g.count("PBKDF2 PASSWORD(UTF-8)") != 0) {
            const Bytes password = FromHex(g.at("PBKDF2 PASSWORD(UTF-8)"));
            auto key = Pbkdf2HmacSha1(
                std::string_view(reinterpret_cast<const char*>(password.data()), password.size()),
                FromHex(g.at("SALT")), 1000, 32);
            ASSERT_TRUE(key);
            EXPECT_EQ(ToHex(*key), g.at("KEY"));
            ++pbkdf2;
            continue;
        }
        const Bytes key = FromHex(g.at("KEY"));
        const Bytes plain = FromHex(g.at("PT"));
        const std::string expected = g.at("CT");
        // The fixed-size spans below are built from a pointer and the number 32, so the length
        // must be proved before they are made.
        ASSERT_EQ(key.size(), 32u);
        // Without an IV the group describes one bare block; with one it describes a CBC message.
        if (g.count("IV") == 0) {
            Rijndael256 cipher{KeySpan(key.data(), 32)};
            Rijndael256::Block block;
            // The copy follows the length of the plain text, so such a group must supply exactly
            // one block.
            std::copy(plain.begin(), plain.end(), block.begin());
            const auto enciphered = cipher.EncryptBlock(block);
            EXPECT_EQ(ToHex(enciphered), expected) << "key " << g.at("KEY");
            EXPECT_EQ(cipher.DecryptBlock(enciphered), block);
            ++ecb;
        } else {
            const Bytes iv = FromHex(g.at("IV"));
            const Bytes out =
                RijndaelCbcEncrypt(KeySpan(key.data(), 32), IvSpan(iv.data(), 32), plain);
            EXPECT_EQ(ToHex(out), expected) << "plain " << g.at("PT");
            auto back = RijndaelCbcDecrypt(KeySpan(key.data(), 32), IvSpan(iv.data(), 32), out);
            ASSERT_TRUE(back);
            EXPECT_EQ(*back, plain);
            ++cbc;
        }
    }
    // Guards against a parser that silently reads nothing.
    EXPECT_GT(ecb, 0);
    EXPECT_GT(cbc, 0);
    EXPECT_GT(pbkdf2, 0);
}

TEST(CipherTest, CbcRejectsDamagedCipherText) {
    const Bytes key(32, 0x11), iv(32, 0x22);
    // Padding fills 45 bytes up to the next multiple of the 32-byte block, hence 64 below.
    const Bytes plain(45, 'x');
    Bytes good = RijndaelCbcEncrypt(KeySpan(key.data(), 32), IvSpan(iv.data(), 32), plain);
    ASSERT_EQ(good.size(), 64u);

    // 63 bytes are not a whole number of blocks.
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes lastByteFlipped = good;
    // Changing one bit garbles the whole last block on decryption, and with it the padding that is
    // checked there.
    lastByteFlipped[good.size() - 1] ^= 0x01;
    const Bytes empty;
    Bytes wrongKey = key;
    wrongKey[0] ^= 0x80;

    EXPECT_FALSE(RijndaelCbcDecrypt(KeySpan(key.data(), 32), IvSpan(iv.data(), 32), truncated));
    EXPECT_FALSE(RijndaelCbcDecrypt(KeySpan(key.data(), 32), IvSpan(iv.data(), 32), empty));
    EXPECT_FALSE(
        RijndaelCbcDecrypt(KeySpan(key.data(), 32), IvSpan(iv.data(), 32), lastByteFlipped));
    auto other = RijndaelCbcDecrypt(KeySpan(wrongKey.data(), 32), IvSpan(iv.data(), 32), good);
    // Garbled padding can look valid by chance, so a wrong key may give either an error or
    // different bytes.
    EXPECT_TRUE(!other || *other != plain);
}

TEST(CipherTest, Base64IsStrict) {
    EXPECT_EQ(Base64Encode(Bytes{'f', 'o', 'o', 'b'}), "Zm9vYg==");
    struct Case {
        const char* text;
        std::optional<std::string> decoded;
    };
    // A line break at the end is accepted, but a space inside is not. Padding must be complete and
    // only at the end, and no decoded text means the input must be refused.
    const Case cases[] = {
        {"Zm9vYg==", "foob"},        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},      {"", ""},
        {"Zm9vYg==\n", "foob"},      {"Zm9vYg=", std::nullopt},
        {"Zm9v!g==", std::nullopt},  {"Zm=vYg==", std::nullopt},
        {"Zm9v Yg==", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = Base64Decode(c.text);
        if (!c.decoded) {
            EXPECT_FALSE(got) << c.text;
        } else {
            ASSERT_TRUE(got) << c.text;
            EXPECT_EQ(std::string(got->begin(), got->end()), *c.decoded);
        }
    }
}

TEST(CipherTest, SaveCodecLayoutAndRoundTrip) {
    const std::string json = R"({"UserSex":"Female","IsFirstLoad":false})";
    // Fixed salt and IV make the output repeatable, which lets the derived key be compared with a
    // constant below.
    const Bytes salt = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const Bytes iv = FromHex("101112131415161718191a1b1c1d1e1f202122232425262728292a2b2c2d2e2f");
    auto file = SaveCodec::Encode(json, "password", salt, iv);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->substr(0, 3), "\xEF\xBB\xBF");

    // Take it apart by hand, the way another implementation would read it.
    auto payload = Base64Decode(file->substr(3));
    ASSERT_TRUE(payload);
    // After the three-byte mark, the Base64 payload holds 32 bytes of salt, 32 bytes of IV and
    // then the cipher text from offset 64.
    EXPECT_EQ(Bytes(payload->begin(), payload->begin() + 32), salt);
    EXPECT_EQ(Bytes(payload->begin() + 32, payload->begin() + 64), iv);
    auto key = Pbkdf2HmacSha1("password", salt, 1000, 32);
    ASSERT_TRUE(key);
    EXPECT_EQ(ToHex(*key), "bb194af8f400d4e3851c8d690286cb232e70e02583851ac2379bf015a1402123");
    auto inner = RijndaelCbcDecrypt(
        KeySpan(key->data(), 32), IvSpan(iv.data(), 32),
        std::span<const std::uint8_t>(payload->data() + 64, payload->size() - 64));
    ASSERT_TRUE(inner);
    // The decrypted bytes are Base64 text again, and that text holds a second byte order mark
    // before the JSON.
    auto text = Base64Decode(std::string(inner->begin(), inner->end()));
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text->begin(), text->end()), "\xEF\xBB\xBF" + json);

    auto decoded = SaveCodec::Decode(*file, "password");
    ASSERT_TRUE(decoded.Ok) << decoded.Error;
    EXPECT_EQ(decoded.Json, json);
}

TEST(CipherTest, FreshSaltAndVectorEveryWrite) {
    const std::string json = R"({"a":1})";
    // With no salt and IV passed in, the codec picks its own, so equal input must still give
    // different files.
    auto first = SaveCodec::Encode(json, "p");
    auto second = SaveCodec::Encode(json, "p");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(SaveCodec::Decode(*first, "p").Json, json);
    EXPECT_EQ(SaveCodec::Decode(*second, "p").Json, json);
}

TEST(CipherTest, UnreadableFilesSayWhy) {
    auto good = SaveCodec::Encode(R"({"a":1})", "right");
    ASSERT_TRUE(good);
    std::string damagedBase64 = *good;
    // Index 10 lies beyond the three-byte mark, so the damage hits the Base64 text.
    damagedBase64[10] = '*';
    // 64 bytes have room for the salt and the IV but leave no cipher text.
    const std::string tooShort = std::string(Utf8Bom) + Base64Encode(Bytes(64, 1));
    struct Case {
        const char* what;
        std::string file;
        const char* password;
        const char* errorHas;
    };
    const Case cases[] = {
        {"wrong password", *good, "wrong", "wrong password"},
        {"bad Base64", damagedBase64, "right", "Base64"},
        {"too short", tooShort, "right", "too short"},
        {"empty", "", "right", "too short"},
    };
    for (const auto& c : cases) {
        auto decoded = SaveCodec::Decode(c.file, c.password);
        EXPECT_FALSE(decoded.Ok) << c.what;
        EXPECT_NE(decoded.Error.find(c.errorHas), std::string::npos)
            << c.what << ": " << decoded.Error;
    }
}

} // namespace
} // namespace selvanor
