/*
 * Stands in for a drawing backend. Clears, fills and pictures all go through one painting step,
 * which clips them and blends them into the stored frame, while text and triangles are only
 * recorded and leave no pixels. Nothing here resets the counters and lists, so a test that looks
 * at a single frame has to clear them or compare with earlier values.
 */
#pragma once
// A renderer for engine tests: paints plain rectangles into an RGB picture (enough to see what a
// frame holds) and counts the calls it gets.

#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace enginetest {

class FakeRenderer : public engine::Renderer {
public:
    FakeRenderer(int w, int h) : _frame(w, h) {}

    int Width() const override { return _frame.width; }
    int Height() const override { return _frame.height; }
    void SetClip(const engine::IntRect& clip) override { _clip = clip; }
    engine::IntRect Clip() const override { return _clip; }
    // Blends and clips like any other painting, so a colour with alpha below 1 lets the old
    // picture show through.
    void Clear(const engine::IntRect& area, engine::Color color) override {
        ++clears;
        Paint(area, color);
    }
    void FillRect(const engine::Rect& area, engine::Color color) override {
        // Counted before the alpha test: a fully transparent fill is still a call, though it
        // changes no pixel.
        ++fills;
        if (color.a > 0.0f) {
            Paint(engine::CoveringPixels(area), color);
        }
    }
    void DrawImage(const engine::ImageAsset& image, const engine::Rect& area,
                   engine::Color tint) override {
        ++images;
        drawn.push_back(image.Id());
        // The picture's own pixels are not read; its area simply takes the tint.
        Paint(engine::CoveringPixels(area), tint);
    }
    // Claims that no picture is opaque and logs the question, so a test can compare what was asked
    // about with what was drawn.
    bool IsOpaque(const engine::ImageAsset& image, const engine::Rect&, engine::Color) override {
        asked.push_back(image.Id());
        return false;
    }
    void DrawTriangles(const engine::ImageAsset*, std::span<const engine::Vertex> v) override {
        ++triangleCalls;
        // Three vertices make a triangle; the integer division drops a remainder.
        triangles += v.size() / 3;
    }
    void DrawText(std::string_view utf8, const engine::Rect&, const engine::TextStyle& style,
                  engine::Color) override {
        texts.emplace_back(utf8);
        lastStyle = style;
    }
    void Present() override { ++presents; }
    engine::RgbImage ReadPixels() override { return _frame; }

    const engine::RgbImage& Frame() const { return _frame; }
    // Red, green and blue of a pixel as 0..255.
    std::vector<int> At(int x, int y) const {
        const auto* p = _frame.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }

    int clears = 0, fills = 0, images = 0, triangleCalls = 0, presents = 0;
    std::size_t triangles = 0;
    std::vector<std::string> texts;
    engine::TextStyle lastStyle;
    // The pictures drawn, and those asked about before drawing (a backend loads them then).
    std::vector<std::uint64_t> drawn, asked;

private:
    void Paint(engine::IntRect area, engine::Color c) {
        // Cutting to the frame first keeps the loops below inside the buffer, even for areas
        // partly or wholly off screen.
        area = area.Intersection({0, 0, _frame.width, _frame.height});
        // An empty clip means no clipping, not that everything is hidden.
        if (!_clip.Empty()) {
            area = area.Intersection(_clip);
        }
        auto byte = [](float v) {
            // Clamping before the scaling keeps the result within a byte; 0.5 becomes 128.
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        for (int y = area.y; y < area.yMax(); ++y) {
            for (int x = area.x; x < area.xMax(); ++x) {
                // White at alpha 0.5 over black gives 0 * 0.5 + 255 * 0.5 = 127.5, rounded to 128.
                auto* p = _frame.Pixel(x, y);
                // Alpha blending, as the real backends do.
                p[0] = static_cast<std::uint8_t>(std::lround(p[0] * (1 - c.a) + byte(c.r) * c.a));
                p[1] = static_cast<std::uint8_t>(std::lround(p[1] * (1 - c.a) + byte(c.g) * c.a));
                p[2] = static_cast<std::uint8_t>(std::lround(p[2] * (1 - c.a) + byte(c.b) * c.a));
            }
        }
    }

    engine::RgbImage _frame;
    engine::IntRect _clip;
};

} // namespace enginetest
