#pragma once
// Which colour paints a text role under the theme the user has chosen. Each call reads the
// current theme, so an answer follows a theme change at once. A theme's table is read the first
// time a colour of that theme is asked for (a start needs only the theme in use).

#include "core/Enums.h"
#include "engine/Geometry.h"
#include "engine/Result.h"
#include "theme/ThemeTextColorSO.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvanor {

class DataManager;

class ThemeTextColorManager {
public:
    // Reads the table of a theme by its member name ("DarkTheme"), or "Valentine" for the
    // seasonal one. A table that cannot be had leaves its texts white (`warn` says so, once).
    using TableLoader = std::function<engine::Result<ThemeTextColorSO>(std::string_view name)>;
    ThemeTextColorManager(const DataManager& dataManager, TableLoader loader,
                          std::function<void(const std::string&)> warn);
    // The tables given at once.
    ThemeTextColorManager(const DataManager& dataManager,
                          const std::vector<ThemeTextColorSO>& themeTextColorSOList,
                          ThemeTextColorSO valentineTextSO);

    // The first entry for the role in the current theme's table; opaque white when it has none.
    engine::Color GetColor(TextTypeEnum textType) const;
    // The seasonal colour of the role; opaque white when the seasonal list lacks it, like the
    // themed lookup.
    engine::Color GetValentineColor(TextTypeEnum textType) const;

private:
    const ThemeTextColorSO& Table(ThemeEnum theme) const;
    const ThemeTextColorSO& ValentineTable() const;

    const DataManager* _dataManager;
    TableLoader _loader;
    std::function<void(const std::string&)> _warn;
    mutable std::map<ThemeEnum, ThemeTextColorSO> _tables;
    mutable std::optional<ThemeTextColorSO> _valentineTextSO;
};

} // namespace selvanor
