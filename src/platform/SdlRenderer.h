#pragma once
// The engine's renderer over an SDL_Renderer: pictures from PNGs (platform/SpriteDecoder), text
// through SDL_ttf (platform/SdlText), triangles through SDL_RenderGeometry. It draws into a
// persistent frame (a target texture in a window, the surface itself headless), so a frame that
// redraws only what changed keeps the rest of the picture. Drawing into a surface of its own
// (headless), sprites are blitted straight from their pixels (mapped from the sprite cache where
// it has them), never copied into textures first.

#include "engine/Renderer.h"
#include "platform/DecodePool.h"
#include "platform/SdlText.h"
#include "platform/SpriteCache.h"
#include "platform/SpriteDecoder.h"

#include <SDL.h>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform {

class SdlRenderer : public engine::Renderer {
public:
    // `target` is the texture frames are drawn into (null: draw straight to the renderer's
    // output, as an in-memory surface does); `frame` is the surface a software renderer draws
    // into, when the caller has it. None is owned.
    SdlRenderer(SDL_Renderer* renderer, SDL_Texture* target, int width, int height,
                SDL_Surface* frame = nullptr);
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
    bool IsOpaque(const engine::ImageAsset& image, const engine::Rect& area,
                  engine::Color tint) override;
    void Present() override;
    engine::RgbImage ReadPixels() override;

    SDL_Renderer* Native() const { return _renderer; }
    SDL_Texture* Target() const { return _target; }
    // A new frame target after a resize (the old one is the caller's to free).
    void SetTarget(SDL_Texture* target, int width, int height);
    // Decoded pictures are read from and written to this cache (not owned; null: none).
    void SetSpriteCache(SpriteCache* cache) { _spriteCache = cache; }
    // Font files to use instead of asking fontconfig (benchmarks and tests pin them).
    void SetFontFiles(std::filesystem::path regular, std::filesystem::path bold);
    // Where fontconfig's answer is remembered between starts (see RememberedFonts).
    void SetRememberedFonts(std::filesystem::path file);

private:
    // A sprite's pixels in memory, XRGB8888 (opaque) or ARGB8888: decoded here, or mapped from
    // the sprite cache. Shared by whoever still needs them (a resized copy at the same size, a
    // cache entry waiting to be written).
    class Picture {
    public:
        explicit Picture(std::unique_ptr<DecodedSprite> decoded) : _decoded(std::move(decoded)) {}
        explicit Picture(SpriteCache::Pixels mapped) : _mapped(std::move(mapped)) {}
        SDL_Surface* Surface() const {
            return _mapped ? _mapped->Surface() : _decoded ? _decoded->Surface() : nullptr;
        }

    private:
        std::unique_ptr<DecodedSprite> _decoded;
        std::optional<SpriteCache::Pixels> _mapped;
    };
    struct CachedTexture {
        std::uint64_t id = 0; // the picture's
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false; // every pixel fully opaque: drawn without blending when untinted
        std::filesystem::path file; // a sprite's PNG (empty for pixels in memory)
        // The sprite at its own size while it is needed (resized copies, the texture); let go
        // after each frame when the sprite cache can give it back.
        std::shared_ptr<Picture> pixels;
        bool cached = false;        // the sprite cache holds the picture's own pixels
        bool drawnOwn = false;      // drawn at its own size (or as a texture scaled when drawn)
        std::uint64_t lastUsed = 0; // the frame that last needed `pixels`
        std::future<DecodePool::Decoded> decoding; // under way
        // The copy as drawn, made beside the decoding, until ResizedCopy takes it (let go after
        // the frame otherwise).
        std::unique_ptr<DecodedSprite> drawn;
        DrawnSize drawnAs;
    };
    // The picture's record: its size and opacity known (for a sprite, from the cache entry's
    // header when there is one: its pixels are not read for that). Without `wait` a sprite that
    // must be decoded is decoded on another thread (and resized there as `drawn` says), and is
    // unknown (null) until it is done.
    CachedTexture* TextureFor(const engine::ImageAsset& image, bool wait = true,
                              DrawnSize drawn = {});
    // The sprite's pixels at its own size: mapped from the cache, else decoded from the PNG (and
    // the entry written after the frame).
    std::shared_ptr<Picture> SpritePixels(CachedTexture& cached);
    SDL_Texture* NativeTexture(CachedTexture& cached);
    // Copies a sprite's pixels onto the frame surface as SDL_RenderCopy would, within the clip.
    void Blit(SDL_Surface* pixels, const SDL_Rect& where, SDL_BlendMode mode, Uint8 alpha);

    SDL_Renderer* _renderer;
    SDL_Texture* _target;
    int _width, _height;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    struct Resized {
        SDL_Texture* texture = nullptr; // made only when drawn through the renderer
        std::shared_ptr<Picture> pixels;
        SDL_Surface* Surface() const { return pixels ? pixels->Surface() : nullptr; }
    };
    SDL_Texture* TextureOf(Resized& resized);
    // A copy at whole-pixel size w x h with the tint's red, green and blue multiplied in (the
    // software renderer's tinted blits are several times slower than plain ones).
    Resized* ResizedCopy(const engine::ImageAsset& image, CachedTexture& cached, int w, int h,
                         Uint32 rgb = 0xffffff);
    // Entries decoded or resized during a frame, written to the sprite cache once it is drawn.
    struct PendingEntry {
        std::uint64_t id; // the picture's
        std::filesystem::path file;
        std::shared_ptr<Picture> pixels;
        bool opaque;
        SpriteCache::Variant variant;
        bool pixelsToo = true; // else only what the picture is
        bool stored = false;   // the pixels were written
    };
    std::vector<PendingEntry> _pending;
    void StorePending();
    // The entries of an earlier frame written on their own thread (one batch at a time, so the
    // cache has one writer); waited for before the next batch and at the end.
    std::future<std::vector<PendingEntry>> _writing;
    // Made at the first picture to decode; last, so it stops before the records go.
    std::unique_ptr<DecodePool> _decoders;
    void FinishWriting();
    void ApplyWritten(const std::vector<PendingEntry>& written);
    std::uint64_t _frames = 0; // presented so far
    SDL_Surface* _frame = nullptr;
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
    SpriteCache* _spriteCache = nullptr;
    engine::IntRect _clip;
    std::unique_ptr<SdlText> _text;
};

} // namespace platform
