/*
 * Turns a value into a quoted, length-limited excerpt in one pass. Each step takes one character,
 * which is copied, escaped or, if Utf8Length rejects it, written as a hex byte.
 */
#include "engine/Excerpt.h"

#include <cstdio>

namespace engine {
namespace {

// Length of the UTF-8 sequence at `text[at]`, or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // C0 and C1 could only start overlong forms, and leads above F4 lie past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    // Must precede the loop, which reads the following bytes unchecked.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // C1 controls (U+0080..U+009F) act on terminals like ESC sequences.
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
        return 0;
    }
    return length;
}

void AppendHex(std::string& out, unsigned char byte) {
    // Room for the backslash, x, two digits and the terminating zero.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
}

} // namespace

std::string QuoteExcerpt(std::string_view value, std::size_t maxChars) {
    std::string out = "\"";
    std::size_t chars = 0;
    std::size_t at = 0;
    while (at < value.size() && chars < maxChars) {
        const auto byte = static_cast<unsigned char>(value[at]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
            ++at;
        } else if (byte == '\n') {
            out += "\\n";
            ++at;
        } else if (byte == '\t') {
            out += "\\t";
            ++at;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            // A length of 0 falls through to the hex branch, which advances a single byte, so
            // scanning resumes at the next one.
            ++at;
        } else if (const std::size_t length = byte >= 0x80 ? Utf8Length(value, at) : 0) {
            out.append(value.substr(at, length));
            at += length;
        } else {
            AppendHex(out, byte);
            ++at;
        }
        // Counts source characters: \x1B is one, though it prints as four.
        ++chars;
    }
    out += '"';
    // 100 letters with a limit of 40 end in "… (100 bytes)", the full size.
    if (at < value.size()) {
        out += "… (" + std::to_string(value.size()) + " bytes)";
    }
    return out;
}

} // namespace engine
