/*
 * Turns a sign, month and day into one record by building a resource path, loading its text,
 * parsing the whole month and picking the day. Each lookup stores its parsed table in a member
 * before searching it, so a day that is not found still replaces the previous table, while a
 * failed load or parse leaves it untouched. Moon and compatibility lookups throw ContentError on
 * failure, the zodiac lookup reports through its panel callback, and the Japanese lookup falls
 * back on the table already held. Japanese lines are then cut into fields by colons and spaces.
 */
#include "content/DataParser.h"

#include <cstdio>
#include <exception>

namespace selvanor {
namespace {

// White space as the trimming of texts knows it: ASCII controls and blanks, and the Unicode
// space separators, in their UTF-8 forms.
constexpr std::string_view UnicodeSpaces[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

// Bytes of multi-byte UTF-8 characters match none of these ranges, whether char is signed or not,
// so a letter is never cut in half.
bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || (c >= '\x1C' && c <= '\x1F');
}

// Gives the byte length of one space at the front, 1 to 3, or 0 when there is none; Trim relies on
// the 0 to stop.
std::size_t LeadingSpace(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    if (IsAsciiSpace(s.front())) {
        return 1;
    }
    for (auto space : UnicodeSpaces) {
        if (s.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

// Compares whole sequences, not last bytes: "à" (C3 A0) ends in the same byte as the no-break
// space (C2 A0) and must stay.
std::size_t TrailingSpace(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    if (IsAsciiSpace(s.back())) {
        return 1;
    }
    for (auto space : UnicodeSpaces) {
        if (s.ends_with(space)) {
            return space.size();
        }
    }
    return 0;
}

// Removes one space per pass, so mixed runs of ASCII and Unicode spaces go too. The result is a
// view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view s) {
    while (std::size_t n = LeadingSpace(s)) {
        s.remove_prefix(n);
    }
    while (std::size_t n = TrailingSpace(s)) {
        s.remove_suffix(n);
    }
    return s;
}

// The text after the first colon; the whole text when it has none.
std::string_view AfterFirstColon(std::string_view s) {
    const auto colon = s.find(':');
    return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

// An empty second part adds no slash, which gives the two-part form "MoonPhases/January" beside
// "Zodiacs/Leo/January".
std::string MonthPath(std::string_view folder, std::string_view first, std::string_view second) {
    std::string path(folder);
    path += '/';
    path += first;
    if (!second.empty()) {
        path += '/';
        path += second;
    }
    return path;
}

} // namespace

DataParser::DataParser(const TextSource& textSource, JapanColorsSO japanColorsSO)
    : _textSource(textSource), _japanColorsSO(std::move(japanColorsSO)) {}

void DataParser::Log(std::string_view line) const {
    if (_debugLog) {
        _debugLog(line);
    } else {
        // A view need not end in a NUL, so the length is passed as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

std::optional<std::string> DataParser::LoadText(const std::string& path) const {
    auto text = _textSource.Load(path);
    if (!text) {
        Log("DataParser: no resource " + path);
    }
    return text;
}

ZodiacForecastDescrtiption DataParser::GetZodiacForecastDecription(ZodiacEnum zodiac,
                                                                   MonthsEnum month, int day) {
    // The single way out for every failure: it logs the reason, shows the panel if one is set and
    // yields the empty record that means "no forecast". After a missing resource the log holds two
    // lines, one from LoadText and one from here.
    const auto fail = [this](const std::string& why) {
        Log("DataParser: " + why);
        if (_failedObject) {
            _failedObject();
        }
        return ZodiacForecastDescrtiption{};
    };
    try {
        const auto sign = EnumName(zodiac);
        const auto monthName = EnumName(month);
        if (sign.empty() || monthName.empty()) {
            return fail("forecast asked for an unknown sign or month");
        }
        const std::string path = MonthPath("Zodiacs", sign, monthName);
        const auto text = LoadText(path);
        if (!text) {
            return fail("no forecast for " + path);
        }
        auto parsed = ParseZodiacForecastTable(*text);
        if (!parsed.Value) {
            return fail(path + ": " + parsed.Error);
        }
        _zodiacForecastDictionary = std::move(*parsed.Value);
        const auto entry = _zodiacForecastDictionary.find(day);
        if (entry == _zodiacForecastDictionary.end()) {
            return fail(path + ": no day " + std::to_string(day));
        }
        // Returns a copy, so the caller's record survives the next lookup replacing the table.
        return entry->second;
    } catch (const std::exception& e) {
        return fail(std::string("forecast lookup failed: ") + e.what());
    }
}

MoonCalendarDescrition DataParser::GetMoonCalendarDescription(MonthsEnum month, int day) {
    const auto monthName = EnumName(month);
    if (monthName.empty()) {
        throw ContentError("moon calendar asked for an unknown month");
    }
    return ReadMoonCalendar(MonthPath("MoonPhases", monthName, {}), day);
}

MoonCalendarDescrition DataParser::GetMoonCalendarDescription(int year, MonthsEnum month, int day) {
    // Both bounds belong to the range: 2024 reads "MoonPhases/2024/January", while 2023 and 2046
    // read "MoonPhases/January".
    if (year < FirstMoonYear || year > LastMoonYear) {
        return GetMoonCalendarDescription(month, day);
    }
    const auto monthName = EnumName(month);
    if (monthName.empty()) {
        throw ContentError("moon calendar asked for an unknown month");
    }
    // Inside the range a missing year is a fault of the resources, not a reason to show another
    // year's moon.
    return ReadMoonCalendar(MonthPath("MoonPhases", std::to_string(year), monthName), day);
}

// Shared by both overloads, which differ only in the path they build. The table is replaced only
// once the text has parsed.
MoonCalendarDescrition DataParser::ReadMoonCalendar(const std::string& path, int day) {
    const auto text = LoadText(path);
    if (!text) {
        throw ContentError("no resource " + path);
    }
    auto parsed = ParseMoonCalendarTable(*text);
    if (!parsed.Value) {
        throw ContentError(path + ": " + parsed.Error);
    }
    _moonForecastDictionary = std::move(*parsed.Value);
    const auto entry = _moonForecastDictionary.find(day);
    if (entry == _moonForecastDictionary.end()) {
        throw ContentError(path + ": no day " + std::to_string(day));
    }
    return entry->second;
}

JananForecastDesription DataParser::GetJananForecastDesription(ZodiacEnum zodiacType,
                                                               MonthsEnum monthsType, int day) {
    const auto sign = EnumName(zodiacType);
    const auto monthName = EnumName(monthsType);
    // Built before the names are checked because the error for a missing day quotes it.
    const std::string path = MonthPath("JapanZodiacs", sign, monthName);
    if (!sign.empty() && !monthName.empty()) {
        if (const auto text = LoadText(path)) {
            auto parsed = ParseJapanForecastTable(*text);
            if (parsed.Value) {
                _japanForecastDictionary = std::move(*parsed.Value);
            } else {
                Log("DataParser: " + path + ": " + parsed.Error + "; keeping the last month");
            }
        }
    }
    // When nothing new was loaded, this searches the table of the last successful call, which may
    // belong to another sign or month. Before any success the table is empty, so the lookup
    // throws.
    const auto entry = _japanForecastDictionary.find(day);
    if (entry == _japanForecastDictionary.end()) {
        throw ContentError(path + ": no day " + std::to_string(day));
    }
    return GetConvertedJapanText(entry->second);
}

// Example: "luck: 80% colour: blue thing: a fan" loses its first label and is trimmed to "80%
// colour: blue thing: a fan". The first space ends the luck, "80%"; the next colon leads to "blue
// thing: a fan", whose first space ends the colour, "blue"; the last colon leaves "a fan". Luck
// and colour must therefore be single words, while the thing may contain spaces.
JananForecastDesription DataParser::GetConvertedJapanText(std::string_view japanForecast) const {
    JananForecastDesription result;
    std::string_view s = AfterFirstColon(japanForecast);
    Log("text" + std::string(s));
    // Trimming must come before the search, or the blank after the colon would be found first and
    // the luck would be empty.
    s = Trim(s);
    const auto luckEnd = s.find(' ');
    if (luckEnd == std::string_view::npos) {
        throw ContentError("Japanese horoscope line without a space after the luck value: " +
                           std::string(japanForecast));
    }
    result.LuckyPercent = s.substr(0, luckEnd);
    std::string_view m = Trim(AfterFirstColon(s));
    const auto colorEnd = m.find(' ');
    if (colorEnd == std::string_view::npos) {
        throw ContentError("Japanese horoscope line without a space after the colour: " +
                           std::string(japanForecast));
    }
    result.ColorName = m.substr(0, colorEnd);
    m = AfterFirstColon(m);
    result.ThingName = Trim(m);
    Log(m);
    // The colour word is passed on in the letter case of the line, and the match is exact, so it
    // has to be lower case already. An unknown word still gets a colour, not an error.
    result.JapanColor = _japanColorsSO.GetColorWithName(result.ColorName);
    return result;
}

// The order of the signs matters: the man's sign selects the resource and the woman's the entry,
// so swapping them reads a different text.
CompatibilityDescription DataParser::GetCompatibility(ZodiacEnum menZodiac,
                                                      ZodiacEnum womenZodiac) {
    const auto men = EnumName(menZodiac);
    // Both signs are checked before loading, so an unknown one leaves the held table as it was.
    if (men.empty() || EnumName(womenZodiac).empty()) {
        throw ContentError("compatibility asked for an unknown sign");
    }
    const std::string path = MonthPath("ZoidacsCompatibility", men, "compfile");
    const auto text = LoadText(path);
    if (!text) {
        throw ContentError("no resource " + path);
    }
    auto parsed = ParseCompatibilityTable(*text);
    if (!parsed.Value) {
        throw ContentError(path + ": " + parsed.Error);
    }
    _compatibilityDictionary = std::move(*parsed.Value);
    const auto entry = _compatibilityDictionary.find(womenZodiac);
    if (entry == _compatibilityDictionary.end()) {
        throw ContentError(path + ": no entry " + std::string(EnumName(womenZodiac)));
    }
    return entry->second;
}

} // namespace selvanor
