#pragma once
// Which colour paints a text role under the theme the user has chosen. Nothing is cached: each
// call reads the current theme, so an answer follows a theme change at once.

#include "core/Enums.h"
#include "engine/Geometry.h"
#include "theme/ThemeTextColorSO.h"

#include <vector>

namespace selvanor {

class DataManager;

class ThemeTextColorManager {
public:
    ThemeTextColorManager(const DataManager& dataManager,
                          std::vector<ThemeTextColorSO> themeTextColorSOList,
                          ThemeTextColorSO valentineTextSO)
        : _dataManager(&dataManager), _themeTextColorSOList(std::move(themeTextColorSOList)),
          _valentineTextSO(std::move(valentineTextSO)) {}

    // The first entry for the role among the current theme's assets, in list order; opaque white
    // when none has one.
    engine::Color GetColor(TextTypeEnum textType) const;
    // The seasonal colour of the role; opaque white when the seasonal list lacks it, like the
    // themed lookup.
    engine::Color GetValentineColor(TextTypeEnum textType) const;

private:
    const DataManager* _dataManager;
    std::vector<ThemeTextColorSO> _themeTextColorSOList;
    ThemeTextColorSO _valentineTextSO;
};

} // namespace selvanor
