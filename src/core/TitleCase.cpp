/*
 * Walks UTF-8 text one code point at a time, gathering word characters until a separator, a
 * malformed byte sequence or the end of the text. The gathered word is then written out with its
 * case adjusted, ahead of whatever ended it, so the order of the text is kept.
 */
#include "core/TitleCase.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <vector>

namespace selvanor {
namespace {

// Both the straight and the curly apostrophe count, so the letters after one do not start a new
// word.
bool InWord(UChar32 c) {
    return u_isalpha(c) || u_isdigit(c) || c == U'\'' || c == U'\u2019';
}

void Append(std::string& out, UChar32 c) {
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(buffer, length, U8_MAX_LENGTH, c, error);
    if (!error) {
        out.append(buffer, static_cast<std::size_t>(length));
    }
}

// Needs the whole word at once, because one small letter decides whether the capitals stay: "USB"
// is kept, "USb" becomes "Usb".
void AppendWord(std::string& out, const std::vector<UChar32>& word) {
    bool hasLetter = false;
    bool allCapitals = true;
    for (UChar32 c : word) {
        if (u_isalpha(c)) {
            hasLetter = true;
            allCapitals = allCapitals && u_isUUppercase(c);
        }
    }
    bool first = true;
    for (UChar32 c : word) {
        if (hasLetter && allCapitals) {
            Append(out, c);
        } else if (first && u_isalpha(c)) {
            Append(out, u_totitle(c));
            first = false;
        } else {
            Append(out, first ? c : u_tolower(c));
            // A leading apostrophe leaves the next letter to be capitalised, but a digit ends the
            // word's start: "3Ab" becomes "3ab".
            first = first && !u_isalpha(c) && !u_isdigit(c);
        }
    }
}

} // namespace

std::string ToTitleCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::vector<UChar32> word;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c = 0;
        // Moves i past the code point, or past the malformed bytes, in which case c is negative.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Not UTF-8: pass the bytes through as they are.
            AppendWord(out, word);
            word.clear();
            out.append(
                text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        } else if (InWord(c)) {
            word.push_back(c);
        } else {
            AppendWord(out, word);
            word.clear();
            Append(out, c);
        }
    }
    // A word that runs to the end of the text has no separator to flush it.
    AppendWord(out, word);
    return out;
}

} // namespace selvanor
