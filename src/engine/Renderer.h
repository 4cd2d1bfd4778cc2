#pragma once
// What the engine needs from a drawing backend. The platform layer implements it (SDL2, in a
// window or in memory); tests use recording fakes. All coordinates are renderer pixels with the
// origin at the top-left corner.

#include "engine/Geometry.h"
#include "engine/RgbImage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A picture that widgets draw: either a sprite file from an atlas or pixels in memory. The
// renderer loads or uploads it the first time it is drawn and keeps it by Id().
class ImageAsset {
public:
    ImageAsset();
    virtual ~ImageAsset() = default;
    std::uint64_t Id() const { return _id; }
    // Changes whenever the pixels change (for in-memory pictures), so the renderer re-uploads.
    virtual std::uint64_t Version() const { return 0; }

private:
    std::uint64_t _id;
};

// One picture of a sprite atlas: sprites/<Atlas>/<Name>.png under a resource root.
class Sprite : public ImageAsset {
public:
    Sprite(std::string atlas, std::string name, std::filesystem::path file)
        : _atlas(std::move(atlas)), _name(std::move(name)), _file(std::move(file)) {}
    const std::string& Atlas() const { return _atlas; }
    const std::string& Name() const { return _name; }
    const std::filesystem::path& File() const { return _file; }

private:
    std::string _atlas;
    std::string _name;
    std::filesystem::path _file;
};

// Pixels held in memory, such as a screen capture shown by a raw image.
class Texture : public ImageAsset {
public:
    explicit Texture(RgbImage image) : _image(std::move(image)) {}
    const RgbImage& Image() const { return _image; }
    int Width() const { return _image.width; }
    int Height() const { return _image.height; }
    void SetImage(RgbImage image) {
        _image = std::move(image);
        ++_version;
    }
    std::uint64_t Version() const override { return _version; }

private:
    RgbImage _image;
    std::uint64_t _version = 1;
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float pixelSize = 16.0f;
    bool bold = false;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    // How far the glyphs may reach beyond the box, in pixels; what lies further is not drawn, so
    // a text never paints outside what its label repaints.
    float overflow = 0.0f;
};

struct Vertex {
    Vec2 position; // renderer pixels
    Color color;
    Vec2 uv; // 0..1 across the picture
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Limits drawing to a rectangle until the next call; an empty rectangle means everything.
    virtual void SetClip(const IntRect& clip) = 0;
    // The clip in force (empty: everything); widgets with many parts skip what lies outside.
    virtual IntRect Clip() const { return {}; }
    // Fills a pixel rectangle with an opaque colour, ignoring the clip's blending.
    virtual void Clear(const IntRect& area, Color color) = 0;
    virtual void FillRect(const Rect& area, Color color) = 0;
    // Draws a picture stretched over `area`, multiplied by `tint` (alpha blended).
    virtual void DrawImage(const ImageAsset& image, const Rect& area, Color tint) = 0;
    // Triangles (three vertices each), textured by `image` when given, otherwise plain colour.
    virtual void DrawTriangles(const ImageAsset* image, std::span<const Vertex> vertices) = 0;
    // A picture filled radially: the part of `area` swept from `originQuarter` (0 top, 1 right,
    // 2 bottom, 3 left) through `amount` of a turn, clockwise or not. `triangles` is the same
    // shape as triangles, which is how it is drawn unless the backend has a faster way.
    virtual void DrawRadialFill(const ImageAsset* image, const Rect& area, Color tint, float amount,
                                int originQuarter, bool clockwise,
                                std::span<const Vertex> triangles) {
        DrawTriangles(image, triangles);
    }
    // UTF-8 text laid out in `box` (line breaks at '\n'; wrapped at the box width when asked).
    virtual void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style,
                          Color color) = 0;
    // The size in pixels the text takes when drawn wrapped at `wrapWidth` (0: unwrapped). Without
    // a font this is an estimate of half an em per character.
    virtual Vec2 MeasureText(std::string_view utf8, float wrapWidth, const TextStyle& style);
    // Whether every pixel of the picture is fully opaque (so what lies beneath need not be
    // drawn). False when unknown. `area` and `tint` are how the frame is about to draw it, so a
    // renderer can prepare the picture as drawn while the frame is put together.
    virtual bool IsOpaque(const ImageAsset& image, const Rect& area, Color tint) { return false; }
    // Shows the finished frame (a window backend presents; an in-memory one does nothing).
    virtual void Present() = 0;
    // The finished frame as it stands, (0, 0, Width(), Height()).
    virtual RgbImage ReadPixels() = 0;
};

} // namespace engine
