#pragma once
// How the choosers read a date text: by the current culture's rules (the app ties it to the
// interface language). Without one, Russian rules apply.

#include "core/CultureDates.h"
#include "engine/DateTime.h"

#include <functional>
#include <optional>
#include <string_view>

namespace selvanor {

using DateReader = std::function<std::optional<engine::DateTime>(std::string_view)>;

inline std::optional<engine::DateTime> ReadDate(const DateReader& reader, std::string_view text) {
    return reader ? reader(text) : ParseCultureDate(text, "ru-RU");
}

} // namespace selvanor
