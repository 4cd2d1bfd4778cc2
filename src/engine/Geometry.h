#pragma once
// Small value types shared by the whole engine: vectors, rectangles and RGBA colours.
//
// Two coordinate systems meet here. World positions and touch positions are in screen pixels
// with the origin at the bottom-left corner and y growing upwards (the first item of a vertical
// list has the largest y). Renderer coordinates are screen pixels with the origin at the top-left
// corner and y growing downwards, as pictures are stored; only the drawing code converts.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec2 xy() const { return {x, y}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// A rectangle given by its minimum corner and its size. In layout space the minimum corner is the
// bottom-left one; in renderer space it is the top-left one.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool Empty() const { return width <= 0.0f || height <= 0.0f; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Whole-pixel rectangle in renderer space (top-left origin).
struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool Intersects(const IntRect& o) const {
        return !Empty() && !o.Empty() && x < o.xMax() && o.x < xMax() && y < o.yMax() &&
               o.y < yMax();
    }
    IntRect Intersection(const IntRect& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        if (x1 <= x0 || y1 <= y0) {
            return {};
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    IntRect Union(const IntRect& o) const {
        if (Empty()) {
            return o;
        }
        if (o.Empty()) {
            return *this;
        }
        const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        const int x1 = std::max(xMax(), o.xMax()), y1 = std::max(yMax(), o.yMax());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

// Four floats in 0..1: red, green, blue, alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// The smallest pixel rectangle (renderer space) that covers a float rectangle (renderer space).
inline IntRect CoveringPixels(const Rect& r) {
    if (r.Empty()) {
        return {};
    }
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.xMax())),
              y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
