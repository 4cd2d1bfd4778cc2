#pragma once
// The engine's renderer over an SDL_Renderer: pictures through SDL_image, text through SDL_ttf
// (platform/SdlText), triangles through SDL_RenderGeometry. It draws into a
// persistent frame (a target texture in a window, the surface itself headless), so a frame that
// redraws only what changed keeps the rest of the picture.

#include "engine/Renderer.h"
#include "platform/SdlText.h"

#include <SDL.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace platform {

class SdlRenderer : public engine::Renderer {
public:
    // `target` is the texture frames are drawn into (null: draw straight to the renderer's
    // output, as an in-memory surface does). Neither is owned.
    SdlRenderer(SDL_Renderer* renderer, SDL_Texture* target, int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void SetClip(const engine::IntRect& clip) override;
    engine::IntRect Clip() const override { return _clip; }
    void Clear(const engine::IntRect& area, engine::Color color) override;
    void FillRect(const engine::Rect& area, engine::Color color) override;
    void DrawImage(const engine::ImageAsset& image, const engine::Rect& area,
                   engine::Color tint) override;
    void DrawTriangles(const engine::ImageAsset* image,
                       std::span<const engine::Vertex> vertices) override;
    void DrawRadialFill(const engine::ImageAsset* image, const engine::Rect& area,
                        engine::Color tint, float amount, int originQuarter, bool clockwise,
                        std::span<const engine::Vertex> triangles) override;
    engine::Vec2 MeasureText(std::string_view utf8, float wrapWidth,
                             const engine::TextStyle& style) override;
    void DrawText(std::string_view utf8, const engine::Rect& box, const engine::TextStyle& style,
                  engine::Color color) override;
    bool IsOpaque(const engine::ImageAsset& image) override;
    void Present() override;
    engine::RgbImage ReadPixels() override;

    SDL_Renderer* Native() const { return _renderer; }
    SDL_Texture* Target() const { return _target; }
    // A new frame target after a resize (the old one is the caller's to free).
    void SetTarget(SDL_Texture* target, int width, int height);
    // Decoded pictures are read from and written to this cache (not owned; null: none).
    void SetSpriteCache(class SpriteCache* cache) { _spriteCache = cache; }
    // Font files to use instead of asking fontconfig (benchmarks and tests pin them).
    void SetFontFiles(std::filesystem::path regular, std::filesystem::path bold);
    // Where fontconfig's answer is remembered between starts (see RememberedFonts).
    void SetRememberedFonts(std::filesystem::path file);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false; // every pixel fully opaque: drawn without blending when untinted
        SDL_Surface* pixels = nullptr; // the decoded sprite, kept for resized copies (software)
    };
    CachedTexture* TextureFor(const engine::ImageAsset& image);
    SDL_Texture* NativeTexture(CachedTexture& cached);
    // A copy of a sprite resized to whole-pixel `w` x `h` (software rendering: blitting a
    // copy of the right size is far cheaper than scaling on every draw, and smoother).
    SDL_Texture* ResizedFor(const engine::ImageAsset& image, const CachedTexture& cached, int w,
                            int h, Uint32 rgb);

    SDL_Renderer* _renderer;
    SDL_Texture* _target;
    int _width, _height;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    struct Resized {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
    };
    // A copy at whole-pixel size w x h with the tint's red, green and blue multiplied in (the
    // software renderer's tinted blits are several times slower than plain ones).
    const Resized* ResizedCopy(const engine::ImageAsset& image, const CachedTexture& cached, int w,
                               int h, Uint32 rgb = 0xffffff);
    // A radially filled copy of a sprite, remade only when the fill changes.
    struct RadialCache {
        SDL_Texture* texture = nullptr;
        float amount = -1.0f;
        int origin = -1;
        bool clockwise = true;
    };
    std::map<std::tuple<std::uint64_t, int, int, Uint32>, Resized> _resized;
    std::map<std::tuple<std::uint64_t, int, int, Uint32>, RadialCache> _radial;
    // Per size: each pixel's angle clockwise from straight up, in turns (0..1).
    std::map<std::pair<int, int>, std::vector<float>> _angles;
    bool _software = false;
    class SpriteCache* _spriteCache = nullptr;
    engine::IntRect _clip;
    std::unique_ptr<SdlText> _text;
};

} // namespace platform
