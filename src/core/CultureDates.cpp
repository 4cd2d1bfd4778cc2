/*
 * Scans the text once into three digit fields split by a repeated separator, then lets digit
 * counts decide where the year is. The culture matters only when the year comes last. The finished
 * parts go to DateTime::FromParts.
 */
#include "core/CultureDates.h"

#include <array>
#include <cctype>
#include <string>

namespace selvanor {
namespace {

// The digit count is kept beside the value because "0005" and "5" have the same value, but only
// the first can be a year.
struct Field {
    int value = 0;
    std::size_t digits = 0;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsSeparator(char c) {
    return c == '.' || c == '/' || c == '-';
}

} // namespace

std::optional<engine::DateTime> ParseCultureDate(std::string_view text, std::string_view culture) {
    text = Trim(text);
    std::array<Field, 3> fields{};
    std::size_t index = 0;
    char separator = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            Field& field = fields[index];
            // A fifth digit rejects the text, which also keeps the value within 9999.
            if (field.digits == 4) {
                return std::nullopt;
            }
            field.value = field.value * 10 + (c - '0');
            ++field.digits;
        } else if (IsSeparator(c) && index < 2 && fields[index].digits > 0) {
            // One separator throughout: "5.3-1990" is not a date.
            if (separator != 0 && c != separator) {
                return std::nullopt;
            }
            separator = c;
            ++index;
        } else {
            return std::nullopt;
        }
    }
    // "5.3" ends with index 1, and "5.3." reaches index 2 without digits; neither is complete.
    if (index != 2 || fields[2].digits == 0) {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0;
    if (fields[0].digits == 4) {
        year = fields[0].value;
        month = fields[1].value;
        day = fields[2].value;
        if (fields[1].digits > 2 || fields[2].digits > 2) {
            return std::nullopt;
        }
    } else {
        if (fields[2].digits != 4 || fields[0].digits > 2 || fields[1].digits > 2) {
            return std::nullopt;
        }
        year = fields[2].value;
        const bool monthFirst = culture == "en-US";
        // "3/5/1990" is 5 March for "en-US" and 3 May for every other culture.
        month = monthFirst ? fields[0].value : fields[1].value;
        day = monthFirst ? fields[1].value : fields[0].value;
    }
    // "0000" passes the four-digit test but gives year 0.
    if (year < 1) {
        return std::nullopt;
    }
    return engine::DateTime::FromParts(year, month, day);
}

std::string_view CultureOfLanguage(std::string_view language) {
    return language == "English" ? "en-US" : "ru-RU";
}

} // namespace selvanor
