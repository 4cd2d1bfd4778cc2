/*
 * Formats and parses dates by walking the pattern in runs of one repeated character. The reader
 * keeps a second position in the text and moves both along together; the first mismatch ends it
 * with nullopt. There is no escaping, so d, M and y cannot be literals.
 */
#include "engine/DatePattern.h"

#include <cctype>

namespace engine {
namespace {

// Needs a valid index; the result is then at least 1, which keeps both pattern loops moving
// forward.
std::size_t RunLength(std::string_view pattern, std::size_t at) {
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) {
        ++end;
    }
    return end - at;
}

// Pads but never cuts: 5 at width 2 gives "05", while 2024 at width 2 stays "2024".
std::string Padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    while (digits.size() < width) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

// Reads between `min` and `max` digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t min,
                          std::size_t max) {
    std::size_t count = 0;
    int value = 0;
    // The callers' limit of four digits also keeps the value far from int overflow.
    while (at < text.size() && count < max &&
           std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    if (count < min) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string FormatDatePattern(const DateTime& date, std::string_view pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const std::size_t run = RunLength(pattern, i);
        if (c == 'd') {
            out += Padded(date.Day(), run >= 2 ? 2 : 1);
        } else if (c == 'M') {
            out += Padded(date.Month(), run >= 2 ? 2 : 1);
        } else if (c == 'y') {
            out += Padded(date.Year(), run >= 4 ? 4 : run);
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

std::optional<DateTime> ParseDatePattern(std::string_view text, std::string_view pattern) {
    int day = 0, month = 0, year = 0;
    bool haveDay = false, haveMonth = false, haveYear = false;
    std::size_t at = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const std::size_t run = RunLength(pattern, i);
        if (c == 'd' || c == 'M' || c == 'y') {
            // Digits are taken greedily: under "dMyyyy" the text "112024" reads as day 11, month
            // 20, and then fails because only "24" is left for the year.
            auto value = c == 'y' ? Digits(text, at, 4, 4) : Digits(text, at, 1, 2);
            if (!value) {
                return std::nullopt;
            }
            (c == 'd' ? day : c == 'M' ? month : year) = *value;
            (c == 'd' ? haveDay : c == 'M' ? haveMonth : haveYear) = true;
        } else {
            for (std::size_t k = 0; k < run; ++k, ++at) {
                if (at >= text.size() || text[at] != c) {
                    return std::nullopt;
                }
            }
        }
        i += run;
    }
    // Refuses leftover text, a pattern that lacks one of the three fields, and year 0000.
    if (at != text.size() || !haveDay || !haveMonth || !haveYear || year < 1) {
        return std::nullopt;
    }
    // FromParts makes the final check, so 30 February ends as nullopt here.
    return DateTime::FromParts(year, month, day);
}

} // namespace engine
