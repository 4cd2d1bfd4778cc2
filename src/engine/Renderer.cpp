#include "engine/Renderer.h"

#include "engine/TextLayout.h"

#include <algorithm>
#include <atomic>

namespace engine {

ImageAsset::ImageAsset() {
    // Ids only need to be unique within the process; renderers key their caches by them.
    static std::atomic<std::uint64_t> next{1};
    _id = next.fetch_add(1);
}

} // namespace engine

namespace engine {

Vec2 Renderer::MeasureText(std::string_view utf8, float wrapWidth, const TextStyle& style) {
    const float em = style.pixelSize;
    const auto lines =
        BreakLines(utf8, style.wrap ? wrapWidth : 0.0f, [em](std::string_view piece) {
            float n = 0;
            for (unsigned char c : piece) {
                n += (c & 0xC0) != 0x80 ? 0.5f * em : 0.0f;
            }
            return n;
        });
    float width = 0;
    for (const auto& line : lines) {
        width = std::max(width, line.width);
    }
    return {width, static_cast<float>(lines.size()) * em * 1.2f};
}

} // namespace engine
