/*
 * Loads the colour list from a JSON file and finds colours by name. Loading reports its failures
 * on stderr and gives nullopt, whereas a lookup always returns some colour.
 */
#include "content/JapanColorsSO.h"

#include "content/ContentJson.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace selvanor {

std::optional<JapanColorsSO> JapanColorsSO::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "JapanColorsSO: cannot read %s\n", file.c_str());
        return std::nullopt;
    }
    // The braces matter: with parentheses this line would declare a function.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = ParseColorList(text);
    if (!parsed.Value) {
        std::fprintf(stderr, "JapanColorsSO: %s: %s\n", file.c_str(), parsed.Error.c_str());
        return std::nullopt;
    }
    return JapanColorsSO(std::move(*parsed.Value));
}

engine::Color JapanColorsSO::GetColorWithName(std::string_view name) const {
    // Must come first, since the fallback at the end takes the front element, which an empty list
    // lacks.
    if (_colorDatas.empty()) {
        std::fprintf(stderr, "JapanColorsSO: no colours authored\n");
        return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
    const icu::Locale& culture = icu::Locale::getDefault();
    // Authored names are lowered on each call, so "Синий" matches "синий". The result depends on
    // the locale: under Turkish rules "I" becomes a dotless "ı". Of two equal names the earlier
    // wins.
    for (const auto& color : _colorDatas) {
        icu::UnicodeString lowered = icu::UnicodeString::fromUTF8(color.ColorName);
        lowered.toLower(culture);
        std::string utf8;
        lowered.toUTF8String(utf8);
        if (utf8 == name) {
            return color.ColorVisibleColor;
        }
    }
    return _colorDatas.front().ColorVisibleColor;
}

} // namespace selvanor
