/*
 * These tests pin down how BreakLines cuts a text into lines for a given width. Widths come from a
 * measuring function that the caller passes in, so CodePoints stands in for a font and makes every
 * expected line countable by hand. Lines reduces the result to plain strings for the table, while
 * the later tests look at line widths, the line limit and the number of measurements.
 */
#include "engine/TextLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::BreakLines;

// One pixel per character (code point), so widths are easy to read.
float CodePoints(std::string_view text) {
    float n = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing, so a two-byte
        // Cyrillic letter counts as 1.
        n += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
    }
    return n;
}

std::vector<std::string> Lines(std::string_view text, float width, std::size_t maxLines = 0) {
    std::vector<std::string> out;
    for (const auto& line : BreakLines(text, width, CodePoints, maxLines)) {
        out.emplace_back(line.text);
    }
    return out;
}

using V = std::vector<std::string>;

TEST(TextLayout, BreaksBetweenWordsAtLineBreaksAndInsideWordsTooWideForALine) {
    struct Case {
        const char* text;
        float width;
        V lines;
    };
    // In "xy abcdefghij z" the long word starts on a line of its own, and its rest "ij" still
    // shares a line with "z", since 2 + 1 + 1 = 4 fits.
    const Case cases[] = {
        {"aaa bbb ccc", 7, V{"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 11, V{"aaa bbb ccc"}},
        {"aaa  bbb", 8, V{"aaa  bbb"}}, // spaces inside a line stay as typed
        {"aaa  bbb", 5, V{"aaa", "bbb"}},
        {"a\n\nb", 10, V{"a", "", "b"}},
        {"abcdefghij", 4, V{"abcd", "efgh", "ij"}},
        {"xy abcdefghij z", 4, V{"xy", "abcd", "efgh", "ij z"}},
        {"абв где ёжик", 3, V{"абв", "где", "ёжи", "к"}},
        {"one two\nthree", 0, V{"one two", "three"}}, // no wrapping: only the breaks
        {"", 5, V{""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " at " << c.width;
    }
}

TEST(TextLayout, LinesCarryTheirWidthAndStopAtTheLimit) {
    const auto lines = BreakLines("aa bbb c", 6, CodePoints);
    ASSERT_EQ(lines.size(), 2u);
    // "aa bbb" measures 2 + 1 + 3 = 6 and just fits; the space at the break counts for neither
    // line.
    EXPECT_FLOAT_EQ(lines[0].width, 6);
    EXPECT_FLOAT_EQ(lines[1].width, 1);
    EXPECT_EQ(Lines("a b c d e f", 1, 3), (V{"a", "b", "c"}));
}

TEST(TextLayout, EveryWordIsMeasuredOnceSoLongTextsCostLinearly) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "слово ";
    }
    int calls = 0;
    const auto lines = BreakLines(text, 40, [&](std::string_view piece) {
        ++calls;
        return CodePoints(piece);
    });
    // Six words with their spaces take 6 * 5 + 5 = 35, a seventh would make 41. That gives 3333
    // full lines and one more for the last two words.
    EXPECT_EQ(lines.size(), 20000u / 6 + 1);
    EXPECT_LE(calls, 20001); // the words and the space
}

} // namespace
