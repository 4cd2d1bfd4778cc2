#pragma once
// The debug log: one diagnostic line at a time, to standard error.

#include <string_view>

namespace engine {

void LogLine(std::string_view line);

} // namespace engine
