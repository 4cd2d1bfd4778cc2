#include "theme/ThemeTextColorManager.h"

#include "core/DataManager.h"

namespace selvanor {

engine::Color ThemeTextColorManager::GetColor(TextTypeEnum textType) const {
    const ThemeEnum theme = _dataManager->CurrentTheme();
    for (const auto& asset : _themeTextColorSOList) {
        if (asset.ThemeType() != theme) {
            continue;
        }
        for (const auto& data : asset.ThemeTextColorDatas()) {
            if (data.TextTypeEnum == textType) {
                return data.TextColor;
            }
        }
    }
    return engine::Color::White();
}

engine::Color ThemeTextColorManager::GetValentineColor(TextTypeEnum textType) const {
    for (const auto& data : _valentineTextSO.ThemeTextColorDatas()) {
        if (data.TextTypeEnum == textType) {
            return data.TextColor;
        }
    }
    return engine::Color::White();
}

} // namespace selvanor
