#pragma once
// One theme's colour per text role, as authored in resources/themes/colors/<Theme>.json:
//   {"ThemeType": "DarkTheme", "TextColors": [{"TextTypeEnum": 0, "TextColor": [r, g, b, a]}, ...]}

#include "core/Enums.h"
#include "engine/Geometry.h"
#include "engine/Result.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace selvanor {

struct ThemeTextColorData {
    ::selvanor::TextTypeEnum TextTypeEnum = ::selvanor::TextTypeEnum::MainPage_Zodiac_Name;
    engine::Color TextColor;
};

class ThemeTextColorSO {
public:
    ThemeTextColorSO() = default;
    ThemeTextColorSO(ThemeEnum themeType, std::vector<ThemeTextColorData> datas)
        : _themeType(themeType), _themeTextColorDatas(std::move(datas)) {}

    ThemeEnum ThemeType() const { return _themeType; }
    const std::vector<ThemeTextColorData>& ThemeTextColorDatas() const {
        return _themeTextColorDatas;
    }

private:
    ThemeEnum _themeType = ThemeEnum::LigthTheme;
    std::vector<ThemeTextColorData> _themeTextColorDatas;
};

// Entries naming a role that does not exist are passed over; a file that is not such a table is
// an error.
engine::Result<ThemeTextColorSO> ParseThemeTextColorSO(std::string_view json);
engine::Result<ThemeTextColorSO> LoadThemeTextColorSO(const std::filesystem::path& file);

} // namespace selvanor
