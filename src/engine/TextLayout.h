#pragma once
// Breaks UTF-8 text into lines no wider than a width, measuring each word once, so the cost grows
// with the text's length and not with its square. Lines break at '\n' and between words; a word
// wider than the whole line is broken between characters. Spaces at a soft break are dropped.

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string_view text; // a view into the laid-out text
    float width = 0.0f;
};

// The width of a piece of text in pixels (a font's measurement).
using MeasureTextWidth = std::function<float(std::string_view)>;

// `maxWidth` <= 0: no wrapping, only the '\n' breaks. At most `maxLines` lines are laid out
// (0: no limit), so a huge text cannot make a huge picture.
std::vector<TextLine> BreakLines(std::string_view text, float maxWidth,
                                 const MeasureTextWidth& measure, std::size_t maxLines = 0);

// The length of the UTF-8 sequence starting at `text[0]` (1 for a stray byte).
std::size_t Utf8SequenceLength(std::string_view text);

} // namespace engine
