#include "platform/SdlRenderer.h"

#include "engine/Log.h"
#include "platform/BlendBlit.h"
#include "platform/DecodePool.h"
#include "platform/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect ToSdl(const engine::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// A whole-pixel rectangle when the float one is one (within rounding), so the software renderer
// can blit instead of scaling.
bool WholePixels(const engine::Rect& r, SDL_Rect& out) {
    auto near = [](float v) { return std::abs(v - std::round(v)) < 0.01f; };
    if (!near(r.x) || !near(r.y) || !near(r.width) || !near(r.height)) {
        return false;
    }
    out = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
           static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    return true;
}

// How the software renderer draws a sprite into `area`: resized (and tinted) to whole pixels.
DrawnSize SizeDrawn(const engine::Rect& area, engine::Color tint, bool& wholePixels,
                    SDL_Rect& whole) {
    wholePixels = WholePixels(area, whole);
    return {wholePixels ? whole.w : static_cast<int>(std::lround(area.width)),
            wholePixels ? whole.h : static_cast<int>(std::lround(area.height)),
            Uint32{Byte(tint.r)} << 16 | Uint32{Byte(tint.g)} << 8 | Byte(tint.b)};
}

// Text pictures kept: two screens' worth, and never less than 16 MB.
std::size_t TextBudget(int width, int height) {
    return std::max<std::size_t>(16u * 1024 * 1024, static_cast<std::size_t>(width) *
                                                        static_cast<std::size_t>(height) * 8);
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Texture* target, int width, int height,
                         SDL_Surface* frame)
    : _renderer(renderer), _target(target), _width(width), _height(height) {
    if (_target != nullptr) {
        SDL_SetRenderTarget(_renderer, _target);
    }
    SDL_RendererInfo info{};
    _software =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _text = std::make_unique<SdlText>(_renderer, _software);
    _text->SetBudget(TextBudget(width, height));
    _frame = _software && _target == nullptr ? frame : nullptr;
}

SdlRenderer::~SdlRenderer() {
    if (_writing.valid() && _spriteCache != nullptr) {
        // The last entries are still being written: the cache waits for them when it ends.
        auto writing =
            std::make_shared<std::future<std::vector<PendingEntry>>>(std::move(_writing));
        _spriteCache->Finally([writing] { writing->wait(); });
    }
    FinishWriting();
    for (auto& [id, t] : _textures) {
        SDL_DestroyTexture(t.texture);
    }
    for (auto& [key, r] : _resized) {
        SDL_DestroyTexture(r.texture);
    }
    for (auto& [key, r] : _radial) {
        SDL_DestroyTexture(r.texture);
    }
    _text.reset();
}

void SdlRenderer::SetTarget(SDL_Texture* target, int width, int height) {
    _target = target;
    _width = width;
    _height = height;
    _text->SetBudget(TextBudget(width, height));
    SDL_SetRenderTarget(_renderer, _target);
}

void SdlRenderer::SetFontFiles(std::filesystem::path regular, std::filesystem::path bold) {
    _text->SetFontFiles(std::move(regular), std::move(bold));
}

void SdlRenderer::SetRememberedFonts(std::filesystem::path file) {
    _text->SetRememberedFonts(std::move(file));
}

void SdlRenderer::SetClip(const engine::IntRect& clip) {
    _clip = clip;
    if (clip.Empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else {
        const SDL_Rect r{clip.x, clip.y, clip.width, clip.height};
        SDL_RenderSetClipRect(_renderer, &r);
    }
}

void SdlRenderer::Clear(const engine::IntRect& area, engine::Color color) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    const SDL_Rect r{area.x, area.y, area.width, area.height};
    SDL_RenderFillRect(_renderer, &r);
}

void SdlRenderer::FillRect(const engine::Rect& area, engine::Color color) {
    const Uint8 a = Byte(color.a);
    if (a == 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, Byte(color.r), Byte(color.g), Byte(color.b), a);
    const SDL_FRect r = ToSdl(area);
    SDL_RenderFillRectF(_renderer, &r);
}

SdlRenderer::CachedTexture* SdlRenderer::TextureFor(const engine::ImageAsset& image, bool wait,
                                                    DrawnSize drawn) {
    auto it = _textures.find(image.Id());
    if (it != _textures.end() && it->second.version == image.Version()) {
        CachedTexture& slot = it->second;
        if (slot.width == 0 && slot.decoding.valid() && wait) {
            SpritePixels(slot);
        }
        return slot.width > 0 ? &slot : nullptr;
    }
    CachedTexture& slot = _textures[image.Id()];
    slot.id = image.Id();
    slot.version = image.Version();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&image)) {
        // A sprite's pixels never change: its record is made once, failed or not.
        slot.file = sprite->File();
        if (_spriteCache != nullptr) {
            if (const auto info = _spriteCache->Peek(slot.file)) {
                slot.width = info->width;
                slot.height = info->height;
                slot.opaque = info->opaque;
                slot.cached = true;
            }
        }
        if (!slot.cached && !wait) {
            // Asked ahead of drawing (whether it is opaque): the pictures of a frame are then
            // decoded side by side while the frame is put together.
            try {
                if (_decoders == nullptr) {
                    _decoders = std::make_unique<DecodePool>(
                        std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
                }
                slot.decoding = _decoders->Decode(slot.file, drawn);
            } catch (const std::system_error&) {
                SpritePixels(slot); // no thread to spare
            }
        } else if (!slot.cached) {
            SpritePixels(slot);
        }
    } else if (const auto* pixels = dynamic_cast<const engine::Texture*>(&image)) {
        const engine::RgbImage& img = pixels->Image();
        slot.opaque = true;
        if (slot.texture != nullptr && (slot.width != img.width || slot.height != img.height)) {
            SDL_DestroyTexture(slot.texture);
            slot.texture = nullptr;
        }
        if (slot.texture == nullptr && img.width > 0 && img.height > 0) {
            slot.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB24,
                                             SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        }
        slot.width = slot.height = 0;
        if (slot.texture != nullptr) {
            SDL_UpdateTexture(slot.texture, nullptr, img.pixels.data(), img.width * 3);
            SDL_QueryTexture(slot.texture, nullptr, nullptr, &slot.width, &slot.height);
        }
    }
    return slot.width > 0 ? &slot : nullptr;
}

std::shared_ptr<SdlRenderer::Picture> SdlRenderer::SpritePixels(CachedTexture& cached) {
    cached.lastUsed = _frames;
    if (cached.pixels != nullptr || cached.file.empty()) {
        return cached.pixels;
    }
    if (cached.cached && _spriteCache != nullptr) {
        if (auto mapped = _spriteCache->Load(cached.file)) {
            cached.pixels = std::make_shared<Picture>(std::move(*mapped));
            return cached.pixels;
        }
        cached.cached = false; // removed or damaged since: decode it again
    }
    auto here = [&cached]() -> DecodePool::Decoded {
        auto own = DecodeSprite(cached.file);
        if (!own) {
            return engine::Error{own.ErrorMessage()};
        }
        return DecodedPicture{std::move(*own), nullptr, {}};
    };
    auto decoded = DecodePool::Decoded(engine::Error{""});
    try {
        decoded = cached.decoding.valid() ? cached.decoding.get() : here();
    } catch (const std::future_error&) {
        decoded = here(); // its thread was stopped before it began
    }
    if (!decoded) {
        engine::LogLine("cannot load sprite " + decoded.ErrorMessage());
        return nullptr;
    }
    const bool opaque = decoded->own->Opaque();
    cached.width = decoded->own->Surface()->w;
    cached.height = decoded->own->Surface()->h;
    cached.opaque = opaque;
    cached.pixels = std::make_shared<Picture>(std::move(decoded->own));
    cached.drawn = std::move(decoded->drawn);
    cached.drawnAs = decoded->drawnAs;
    if (_spriteCache != nullptr) {
        _pending.push_back({cached.id, cached.file, cached.pixels, opaque, {}});
    }
    return cached.pixels;
}

SDL_Texture* SdlRenderer::NativeTexture(CachedTexture& cached) {
    if (cached.texture == nullptr && !cached.file.empty()) {
        if (const auto pixels = SpritePixels(cached)) {
            cached.drawnOwn = true;
            cached.texture = SDL_CreateTextureFromSurface(_renderer, pixels->Surface());
            if (!_software) {
                cached.pixels.reset(); // the texture holds them now
            }
        }
    }
    return cached.texture;
}

SDL_Texture* SdlRenderer::TextureOf(Resized& resized) {
    if (resized.texture == nullptr && resized.Surface() != nullptr) {
        resized.texture = SDL_CreateTextureFromSurface(_renderer, resized.Surface());
    }
    return resized.texture;
}

void SdlRenderer::Blit(SDL_Surface* pixels, const SDL_Rect& where, SDL_BlendMode mode,
                       Uint8 alpha) {
    SDL_RenderFlush(_renderer); // what was queued before lies beneath
    const SDL_Rect clip = _clip.Empty() ? SDL_Rect{0, 0, _width, _height}
                                        : SDL_Rect{_clip.x, _clip.y, _clip.width, _clip.height};
    if (mode == SDL_BLENDMODE_BLEND && alpha == 255 && where.w == pixels->w &&
        where.h == pixels->h && BlendOnto(_frame, pixels, where.x, where.y, clip)) {
        return;
    }
    SDL_SetClipRect(_frame, &clip);
    SDL_SetSurfaceBlendMode(pixels, mode);
    SDL_SetSurfaceColorMod(pixels, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(pixels, alpha);
    SDL_Rect to = where;
    SDL_BlitSurface(pixels, nullptr, _frame, &to);
}

SdlRenderer::Resized* SdlRenderer::ResizedCopy(const engine::ImageAsset& image,
                                               CachedTexture& cached, int w, int h, Uint32 rgb) {
    if (cached.file.empty() || w <= 0 || h <= 0 || w > 4 * _width || h > 4 * _height) {
        return nullptr;
    }
    const auto key = std::make_tuple(image.Id(), w, h, rgb);
    if (auto it = _resized.find(key); it != _resized.end()) {
        return it->second.pixels ? &it->second : nullptr;
    }
    if (_resized.size() > 256) {
        for (auto& [k, r] : _resized) {
            SDL_DestroyTexture(r.texture);
        }
        _resized.clear();
    }
    Resized out;
    const bool own = w == cached.width && h == cached.height && rgb == 0xffffff;
    const SpriteCache::Variant variant{w, h, rgb};
    if (own) {
        out.pixels = SpritePixels(cached); // the sprite as it is
        cached.drawnOwn = true;
    } else if (_spriteCache != nullptr && cached.cached) {
        if (auto mapped = _spriteCache->Load(cached.file, variant)) {
            out.pixels = std::make_shared<Picture>(std::move(*mapped));
        }
    }
    const auto source = out.pixels ? nullptr : SpritePixels(cached);
    std::unique_ptr<DecodedSprite> resized;
    if (source != nullptr && cached.drawn && cached.drawnAs == DrawnSize{w, h, rgb}) {
        resized = std::move(cached.drawn); // made beside the decoding
    } else if (source != nullptr) {
        resized = ResizeSprite(source->Surface(), cached.opaque, w, h, rgb);
    }
    if (resized != nullptr) {
        out.pixels = std::make_shared<Picture>(std::move(resized));
        if (_spriteCache != nullptr) {
            _pending.push_back({image.Id(), cached.file, out.pixels, cached.opaque, variant});
        }
    }
    Resized& slot = _resized[key];
    slot = std::move(out);
    return slot.pixels ? &slot : nullptr;
}

void SdlRenderer::DrawRadialFill(const engine::ImageAsset* image, const engine::Rect& area,
                                 engine::Color tint, float amount, int originQuarter,
                                 bool clockwise, std::span<const engine::Vertex> triangles) {
    // Software rendering fills textured triangles pixel by pixel at a high cost; instead keep a
    // copy of the sprite at its drawn size with the unfilled part cleared, remade when the fill
    // changes, and blit it.
    CachedTexture* cached = image ? TextureFor(*image) : nullptr;
    SDL_Rect whole;
    if (!_software || cached == nullptr || cached->file.empty() || !WholePixels(area, whole)) {
        DrawTriangles(image, triangles);
        return;
    }
    const Uint32 rgb = Uint32{Byte(tint.r)} << 16 | Uint32{Byte(tint.g)} << 8 | Byte(tint.b);
    const Resized* resized = ResizedCopy(*image, *cached, whole.w, whole.h, rgb);
    SDL_Surface* source = resized ? resized->Surface() : nullptr;
    if (source == nullptr) {
        DrawTriangles(image, triangles);
        return;
    }
    const int w = whole.w, h = whole.h;
    std::vector<float>& angles = _angles[{w, h}];
    if (angles.empty()) {
        angles.resize(static_cast<std::size_t>(w) * h);
        const double cx = w * 0.5, cy = h * 0.5;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Clockwise on screen from straight up, as the triangles sweep.
                double a = std::atan2(x + 0.5 - cx, cy - (y + 0.5)) / (2.0 * M_PI);
                angles[static_cast<std::size_t>(y) * w + x] =
                    static_cast<float>(a < 0 ? a + 1.0 : a);
            }
        }
    }
    RadialCache& radial = _radial[std::make_tuple(image->Id(), w, h, rgb)];
    if (radial.texture == nullptr) {
        radial.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, w, h);
        if (radial.texture == nullptr) {
            DrawTriangles(image, triangles);
            return;
        }
        SDL_SetTextureBlendMode(radial.texture, SDL_BLENDMODE_BLEND);
    }
    if (radial.amount != amount || radial.origin != originQuarter ||
        radial.clockwise != clockwise) {
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(radial.texture, nullptr, &out, &pitch) == 0) {
            const float start = static_cast<float>(originQuarter) * 0.25f;
            // An opaque sprite's pixels carry no alpha: the swept part is fully opaque.
            const Uint32 solid = source->format->Amask == 0 ? 0xff000000u : 0u;
            for (int y = 0; y < h; ++y) {
                const auto* src =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * source->pitch);
                auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) +
                                                      static_cast<std::ptrdiff_t>(y) * pitch);
                const float* row = &angles[static_cast<std::size_t>(y) * w];
                for (int x = 0; x < w; ++x) {
                    float swept = clockwise ? row[x] - start : start - row[x];
                    swept -= std::floor(swept);
                    dst[x] = swept < amount ? src[x] | solid : 0u;
                }
            }
            SDL_UnlockTexture(radial.texture);
            radial.amount = amount;
            radial.origin = originQuarter;
            radial.clockwise = clockwise;
        }
    }
    SDL_SetTextureColorMod(radial.texture, 255, 255, 255); // the tint is in the copy
    SDL_SetTextureAlphaMod(radial.texture, Byte(tint.a));
    SDL_RenderCopy(_renderer, radial.texture, nullptr, &whole);
}

void SdlRenderer::DrawImage(const engine::ImageAsset& image, const engine::Rect& area,
                            engine::Color tint) {
    CachedTexture* cached = TextureFor(image);
    if (cached == nullptr || tint.a <= 0.0f) {
        return;
    }
    SDL_Rect whole;
    bool wholePixels = false;
    const DrawnSize drawn = SizeDrawn(area, tint, wholePixels, whole);
    if (_software && !cached->file.empty()) {
        // Resize (and tint) once to the whole-pixel size it is drawn at; then every draw is a
        // plain blit, the only fast one of the software renderer. Into a frame surface of ours
        // even a sprite at its own size is blitted from where its pixels lie.
        const int w = drawn.width, h = drawn.height;
        const Uint32 rgb = drawn.rgb;
        const bool own = w == cached->width && h == cached->height && rgb == 0xffffff;
        if (!own || (wholePixels && _frame != nullptr)) {
            if (Resized* resized = ResizedCopy(image, *cached, w, h, rgb)) {
                const SDL_Rect at{static_cast<int>(std::lround(area.x)),
                                  static_cast<int>(std::lround(area.y)), w, h};
                const Uint8 alpha = Byte(tint.a);
                const SDL_BlendMode mode =
                    cached->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                if (_frame != nullptr) {
                    Blit(resized->Surface(), at, mode, alpha);
                } else if (SDL_Texture* texture = TextureOf(*resized)) {
                    SDL_SetTextureBlendMode(texture, mode);
                    SDL_SetTextureAlphaMod(texture, alpha);
                    SDL_RenderCopy(_renderer, texture, nullptr, &at);
                }
                return;
            }
        }
    }
    SDL_Texture* texture = NativeTexture(*cached);
    if (texture == nullptr) {
        return;
    }
    const Uint8 alpha = Byte(tint.a);
    // Opaque pictures drawn without transparency need no blending: a plain copy is several times
    // cheaper in software rendering.
    SDL_SetTextureBlendMode(texture, cached->opaque && alpha == 255 ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    if (wholePixels) {
        SDL_RenderCopy(_renderer, texture, nullptr, &whole);
    } else {
        const SDL_FRect r = ToSdl(area);
        SDL_RenderCopyF(_renderer, texture, nullptr, &r);
    }
}

void SdlRenderer::DrawTriangles(const engine::ImageAsset* image,
                                std::span<const engine::Vertex> vertices) {
    CachedTexture* cached = image ? TextureFor(*image) : nullptr;
    SDL_Texture* texture = cached ? NativeTexture(*cached) : nullptr;
    if (image != nullptr && texture == nullptr) {
        return;
    }
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (const engine::Vertex& v : vertices) {
        out.push_back({{v.position.x, v.position.y},
                       {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                       {v.uv.x, v.uv.y}});
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

engine::Vec2 SdlRenderer::MeasureText(std::string_view utf8, float wrapWidth,
                                      const engine::TextStyle& style) {
    if (auto size = _text->Measure(utf8, wrapWidth, style)) {
        return *size;
    }
    return Renderer::MeasureText(utf8, wrapWidth, style);
}

void SdlRenderer::DrawText(std::string_view utf8, const engine::Rect& box,
                           const engine::TextStyle& style, engine::Color color) {
    _text->Draw(utf8, box, style, color);
}

bool SdlRenderer::IsOpaque(const engine::ImageAsset& image, const engine::Rect& area,
                           engine::Color tint) {
    // Unknown until decoded: false, as the engine takes it, while the decoding goes on. The
    // software renderer draws a resized copy: it is made beside the decoding.
    SDL_Rect whole;
    bool wholePixels = false;
    const DrawnSize drawn = _software ? SizeDrawn(area, tint, wholePixels, whole) : DrawnSize{};
    const CachedTexture* cached = TextureFor(image, false, drawn);
    return cached != nullptr && cached->opaque;
}

void SdlRenderer::Present() {
    if (_target == nullptr) {
        SDL_RenderFlush(_renderer);
    } else {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
        SDL_RenderPresent(_renderer);
        SDL_SetRenderTarget(_renderer, _target);
    }
    StorePending();
}

void SdlRenderer::StorePending() {
    // After the frame is out, and beside the frames that follow: a first start shows its first
    // frame before it writes the cache, and its second frame does not wait for the writing.
    FinishWriting();
    if (!_pending.empty() && _spriteCache != nullptr) {
        // A picture's own pixels are kept only when it is drawn at its own size; of one drawn
        // only resized, what a start needs is the resized copies and its size and opacity.
        for (PendingEntry& entry : _pending) {
            auto it = entry.variant.width == 0 ? _textures.find(entry.id) : _textures.end();
            entry.pixelsToo = it == _textures.end() || it->second.drawnOwn;
        }
        auto write = [cache = _spriteCache](std::vector<PendingEntry> entries) {
            for (PendingEntry& entry : entries) {
                SDL_Surface* pixels = entry.pixels->Surface();
                if (entry.pixelsToo) {
                    entry.stored = cache->Store(entry.file, pixels, entry.opaque, entry.variant);
                } else {
                    cache->StoreInfo(entry.file, {pixels->w, pixels->h, entry.opaque});
                }
            }
            return entries; // their pictures are let go where they were made
        };
        try {
            _writing = std::async(std::launch::async, write, std::move(_pending));
        } catch (const std::system_error&) {
            ApplyWritten(write(std::move(_pending))); // no thread to spare
        }
    }
    _pending.clear();
    ++_frames;
    // Pictures at their own size are let go as soon as the cache can give them back, else once
    // no frame has needed them for a while (a sprite resized on every frame of an animation
    // is not decoded again each time): what is drawn is the resized copies or a texture.
    constexpr std::uint64_t keptFrames = 30;
    for (auto& [id, cached] : _textures) {
        cached.drawn.reset(); // drawn otherwise than the frame said it would be
        if (cached.pixels != nullptr && (cached.cached || _frames - cached.lastUsed > keptFrames)) {
            cached.pixels.reset();
        }
    }
}

void SdlRenderer::FinishWriting() {
    if (_writing.valid()) {
        ApplyWritten(_writing.get());
    }
}

void SdlRenderer::ApplyWritten(const std::vector<PendingEntry>& written) {
    for (const PendingEntry& entry : written) {
        auto it = entry.variant.width == 0 ? _textures.find(entry.id) : _textures.end();
        if (it != _textures.end() && entry.stored) {
            it->second.cached = true; // its own pixels can be mapped again
        }
    }
}

engine::RgbImage SdlRenderer::ReadPixels() {
    engine::RgbImage image(_width, _height);
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Rect all{0, 0, _width, _height};
    if (SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_RGB24, image.pixels.data(),
                             _width * 3) != 0) {
        engine::LogLine(std::string("cannot read the frame back: ") + SDL_GetError());
    }
    return image;
}

} // namespace platform
