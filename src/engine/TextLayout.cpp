/*
 * Lays text out greedily: Run cuts it at '\n' into paragraphs, and Paragraph fills one pending
 * line word by word, emitting it when the next word no longer fits. The pending line is a pair of
 * offsets and a running width, so joining a word needs no new measurement of the line. Resulting
 * lines are views, so the text passed to BreakLines must outlive them. Once the line limit is
 * reached, the loops stop and Emit drops whatever is still pending.
 */
#include "engine/TextLayout.h"

#include <algorithm>

namespace engine {

std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the expected length, but only continuation bytes really present are
    // counted. A three-byte character cut off after two bytes therefore yields 2, and the result
    // never runs past the text.
    const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::size_t i = 1;
    while (i < n && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        ++i;
    }
    return i;
}

namespace {

class LineBreaker {
public:
    LineBreaker(std::string_view text, float maxWidth, const MeasureTextWidth& measure,
                std::size_t maxLines)
        : _text(text), _maxWidth(maxWidth), _measure(measure), _maxLines(maxLines) {
        _spaceWidth = _measure(" ");
    }

    std::vector<TextLine> Run() {
        std::size_t start = 0;
        // The <= lets a final '\n' produce one more, empty line: "a\n" gives "a" and "". Empty
        // text likewise gives one empty line.
        while (start <= _text.size() && !Full()) {
            std::size_t end = _text.find('\n', start);
            if (end == std::string_view::npos) {
                end = _text.size();
            }
            Paragraph(_text.substr(start, end - start));
            if (end == _text.size()) {
                break;
            }
            start = end + 1;
        }
        return std::move(_lines);
    }

private:
    bool Full() const { return _maxLines != 0 && _lines.size() >= _maxLines; }

    void Emit(std::size_t begin, std::size_t end, float width) {
        if (!Full()) {
            _lines.push_back({_text.substr(begin, end - begin), width});
        }
    }

    // Offsets are into _text, so the lines stay views of it.
    void Paragraph(std::string_view paragraph) {
        const std::size_t base = static_cast<std::size_t>(paragraph.data() - _text.data());
        // Without a width limit the paragraph is kept whole, including leading and trailing
        // spaces.
        if (_maxWidth <= 0.0f) {
            Emit(base, base + paragraph.size(), _measure(paragraph));
            return;
        }
        bool open = false; // a line has started
        std::size_t lineBegin = base, lineEnd = base;
        float lineWidth = 0.0f;
        std::size_t i = 0;
        while (i < paragraph.size() && !Full()) {
            if (paragraph[i] == ' ') {
                ++i;
                continue;
            }
            std::size_t j = paragraph.find(' ', i);
            if (j == std::string_view::npos) {
                j = paragraph.size();
            }
            const std::string_view word = paragraph.substr(i, j - i);
            const float wordWidth = _measure(word);
            // The spaces before the word, as typed.
            std::size_t spaces = 0;
            // Counts back from the word, since the loop above has already skipped the spaces.
            // Their width matters only if the word joins the open line; at a break they fall
            // between two lines.
            for (std::size_t k = i; k > 0 && paragraph[k - 1] == ' '; --k) {
                ++spaces;
            }
            // With a space 5 wide, two words of 20 and two spaces between them give 20 + 10 + 20 =
            // 50, which still fits a limit of 50.
            const float joined = lineWidth + static_cast<float>(spaces) * _spaceWidth + wordWidth;
            if (open && joined <= _maxWidth) {
                lineEnd = base + j;
                lineWidth = joined;
            } else {
                if (open) {
                    Emit(lineBegin, lineEnd, lineWidth);
                }
                if (wordWidth <= _maxWidth) {
                    lineBegin = base + i;
                    lineEnd = base + j;
                    lineWidth = wordWidth;
                } else {
                    // Too wide for any line: break it between characters.
                    std::size_t at = i;
                    while (at < j && !Full()) {
                        // The first character is taken without a width test, so the loop advances
                        // even when a single character is wider than the line.
                        std::size_t cut = at + Utf8SequenceLength(paragraph.substr(at));
                        float width = _measure(paragraph.substr(at, cut - at));
                        while (cut < j) {
                            const std::size_t next =
                                cut + Utf8SequenceLength(paragraph.substr(cut));
                            // Piece widths are sums of single characters' widths, which avoids
                            // measuring the growing piece again and again.
                            const float w = width + _measure(paragraph.substr(cut, next - cut));
                            if (w > _maxWidth) {
                                break;
                            }
                            width = w;
                            cut = next;
                        }
                        // The last piece is not emitted but becomes the open line, so following
                        // words can still join it.
                        if (cut == j) {
                            lineBegin = base + at;
                            lineEnd = base + j;
                            lineWidth = width;
                        } else {
                            Emit(base + at, base + cut, width);
                        }
                        at = cut;
                    }
                }
                open = true;
            }
            i = j;
        }
        if (open) {
            Emit(lineBegin, lineEnd, lineWidth);
        } else {
            Emit(base, base, 0.0f); // an empty line keeps its height
        }
    }

    std::string_view _text;
    float _maxWidth;
    // Held by reference: the measuring function must live as long as the breaker, which BreakLines
    // ensures by running it within the call.
    const MeasureTextWidth& _measure;
    std::size_t _maxLines;
    float _spaceWidth = 0.0f;
    std::vector<TextLine> _lines;
};

} // namespace

std::vector<TextLine> BreakLines(std::string_view text, float maxWidth,
                                 const MeasureTextWidth& measure, std::size_t maxLines) {
    return LineBreaker(text, maxWidth, measure, maxLines).Run();
}

} // namespace engine
