#pragma once
// The named colours of the Japanese-style horoscope, in authored order.

#include "content/ForecastRecords.h"
#include "engine/Geometry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvanor {

class JapanColorsSO {
public:
    JapanColorsSO() = default;
    explicit JapanColorsSO(std::vector<ColorData> colorDatas)
        : _colorDatas(std::move(colorDatas)) {}

    // The colour list of resources/data/japan_colors.json; nullopt, with the reason written to
    // stderr, for a file that is missing or broken.
    static std::optional<JapanColorsSO> LoadFromFile(const std::filesystem::path& file);

    // The first colour whose name, lower-cased by the rules of the current culture (ICU's
    // default locale), equals `name` exactly; `name` itself is not lower-cased. A name that
    // matches none gives the first colour; an empty list gives opaque white.
    engine::Color GetColorWithName(std::string_view name) const;

    const std::vector<ColorData>& ColorDatas() const { return _colorDatas; }

private:
    std::vector<ColorData> _colorDatas;
};

} // namespace selvanor
