#pragma once
// Outside values quoted in one-line messages: short, and harmless on a terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `value` in double quotes, cut after `maxChars` characters (then "…" and its length in bytes),
// with control characters, quotes, backslashes and bytes that are not UTF-8 written as escapes
// (\n, \", \\, \xNN), so that no raw ESC or a megabyte of text reaches the terminal.
std::string QuoteExcerpt(std::string_view value, std::size_t maxChars = 40);

} // namespace engine
