/*
 * Turns the JSON text of a colour table into a ThemeTextColorSO. Loading reads the whole file,
 * hands its text to the parser and puts the path in front of a parse error. A fault in the table's
 * frame fails the whole parse, while a malformed entry is dropped and the others are kept in file
 * order.
 */
#include "theme/ThemeTextColorSO.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace selvanor {

engine::Result<ThemeTextColorSO> ParseThemeTextColorSO(std::string_view json) {
    // The false argument turns parse exceptions off: malformed text yields a discarded value,
    // tested next, instead of a throw.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return engine::Error{"not a JSON object"};
    }
    const auto theme = doc.find("ThemeType");
    if (theme == doc.end() || !theme->is_string()) {
        return engine::Error{"no ThemeType"};
    }
    const auto themeType = EnumFromName<ThemeEnum>(theme->get<std::string>());
    if (!themeType) {
        return engine::Error{"unknown ThemeType " + theme->get<std::string>()};
    }
    const auto colors = doc.find("TextColors");
    if (colors == doc.end() || !colors->is_array()) {
        return engine::Error{"no TextColors list"};
    }
    std::vector<ThemeTextColorData> datas;
    for (const auto& entry : *colors) {
        if (!entry.is_object()) {
            continue;
        }
        const auto role = entry.find("TextTypeEnum");
        const auto color = entry.find("TextColor");
        // Alpha is required: [1, 1, 1] has three components, so its entry is skipped.
        if (role == entry.end() || !role->is_number_integer() || color == entry.end() ||
            !color->is_array() || color->size() != 4) {
            continue;
        }
        const auto value = static_cast<std::int32_t>(role->get<long long>());
        if (!IsEnumMember<TextTypeEnum>(value)) {
            continue;
        }
        float c[4];
        // Once a component is not a number the flag stays false and nothing more is converted,
        // since get<float>() throws on a string. With [1, "x", 0, 1] conversion ends at index 1
        // and the entry is dropped.
        bool numbers = true;
        for (int i = 0; i < 4; ++i) {
            numbers = numbers && (*color)[i].is_number();
            c[i] = numbers ? (*color)[i].get<float>() : 0.0f;
        }
        if (numbers) {
            datas.push_back({static_cast<TextTypeEnum>(value), {c[0], c[1], c[2], c[3]}});
        }
    }
    return ThemeTextColorSO(*themeType, std::move(datas));
}

engine::Result<ThemeTextColorSO> LoadThemeTextColorSO(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return engine::Error{"cannot read " + file.string()};
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto result = ParseThemeTextColorSO(text.str());
    if (!result) {
        return engine::Error{file.string() + ": " + result.ErrorMessage()};
    }
    return result;
}

} // namespace selvanor
