#include "platform/SdlRenderer.h"

#include "engine/Log.h"
#include "platform/SpriteCache.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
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

// Whether every pixel of a surface is fully opaque; reads 32-bit pixels in place.
bool SurfaceIsOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    if (f->Amask == 0) {
        return true;
    }
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
        return false;
    }
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & f->Amask) != f->Amask) {
                return false;
            }
        }
    }
    return true;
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

// Text pictures kept: two screens' worth, and never less than 16 MB.
std::size_t TextBudget(int width, int height) {
    return std::max<std::size_t>(16u * 1024 * 1024, static_cast<std::size_t>(width) *
                                                        static_cast<std::size_t>(height) * 8);
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Texture* target, int width, int height)
    : _renderer(renderer), _target(target), _width(width), _height(height) {
    if (_target != nullptr) {
        SDL_SetRenderTarget(_renderer, _target);
    }
    SDL_RendererInfo info{};
    _software =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _text = std::make_unique<SdlText>(_renderer, _software);
    _text->SetBudget(TextBudget(width, height));
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : _textures) {
        SDL_DestroyTexture(t.texture);
        SDL_FreeSurface(t.pixels);
    }
    for (auto& [key, r] : _resized) {
        SDL_DestroyTexture(r.texture);
        SDL_FreeSurface(r.pixels);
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

SdlRenderer::CachedTexture* SdlRenderer::TextureFor(const engine::ImageAsset& image) {
    auto it = _textures.find(image.Id());
    if (it != _textures.end() && it->second.version == image.Version()) {
        return it->second.texture || it->second.pixels ? &it->second : nullptr;
    }
    SDL_Texture* texture = nullptr;
    SDL_Surface* kept = nullptr;
    bool opaque = false;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&image)) {
        if (it == _textures.end()) {
            SDL_Surface* surface = nullptr;
            bool cachedOpaque = false;
            if (_spriteCache != nullptr) {
                if (auto entry = _spriteCache->Load(sprite->File())) {
                    surface = entry->surface;
                    cachedOpaque = entry->opaque;
                }
            }
            const bool fromCache = surface != nullptr;
            if (surface == nullptr) {
                surface = IMG_Load(sprite->File().string().c_str());
            }
            if (surface == nullptr) {
                engine::LogLine("cannot load sprite " + sprite->File().string() + ": " +
                                IMG_GetError());
            } else {
                opaque = fromCache ? cachedOpaque : SurfaceIsOpaque(surface);
                if (!fromCache && _spriteCache != nullptr) {
                    _spriteCache->Store(sprite->File(), surface, opaque);
                }
                if (_software && surface->format->BytesPerPixel == 4) {
                    // Kept for resized copies; the native-size texture is made only if the
                    // sprite is ever drawn at its own size.
                    kept = surface;
                } else {
                    texture = SDL_CreateTextureFromSurface(_renderer, surface);
                    SDL_FreeSurface(surface);
                }
            }
        }
    } else if (const auto* pixels = dynamic_cast<const engine::Texture*>(&image)) {
        const engine::RgbImage& img = pixels->Image();
        opaque = true;
        if (it != _textures.end() && it->second.texture != nullptr &&
            it->second.width == img.width && it->second.height == img.height) {
            texture = std::exchange(it->second.texture, nullptr);
        } else if (img.width > 0 && img.height > 0) {
            texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC,
                                        img.width, img.height);
        }
        if (texture != nullptr) {
            SDL_UpdateTexture(texture, nullptr, img.pixels.data(), img.width * 3);
        }
    }
    CachedTexture& slot = _textures[image.Id()];
    if (slot.texture != nullptr && slot.texture != texture) {
        SDL_DestroyTexture(slot.texture);
    }
    slot.texture = texture;
    slot.version = image.Version();
    slot.opaque = opaque;
    if (kept != nullptr) {
        SDL_FreeSurface(slot.pixels);
        slot.pixels = kept;
    }
    if (texture != nullptr) {
        SDL_QueryTexture(texture, nullptr, nullptr, &slot.width, &slot.height);
    } else if (slot.pixels != nullptr) {
        slot.width = slot.pixels->w;
        slot.height = slot.pixels->h;
    } else {
        return nullptr;
    }
    return &slot;
}

SDL_Texture* SdlRenderer::NativeTexture(CachedTexture& cached) {
    if (cached.texture == nullptr && cached.pixels != nullptr) {
        cached.texture = SDL_CreateTextureFromSurface(_renderer, cached.pixels);
    }
    return cached.texture;
}

const SdlRenderer::Resized* SdlRenderer::ResizedCopy(const engine::ImageAsset& image,
                                                     const CachedTexture& cached, int w, int h,
                                                     Uint32 rgb) {
    if (cached.pixels == nullptr || w <= 0 || h <= 0 || w > 4 * _width || h > 4 * _height) {
        return nullptr;
    }
    const auto key = std::make_tuple(image.Id(), w, h, rgb);
    if (auto it = _resized.find(key); it != _resized.end()) {
        return it->second.texture ? &it->second : nullptr;
    }
    if (_resized.size() > 256) {
        for (auto& [k, r] : _resized) {
            SDL_DestroyTexture(r.texture);
            SDL_FreeSurface(r.pixels);
        }
        _resized.clear();
    }
    Resized out;
    if (w == cached.width && h == cached.height) {
        out.pixels = SDL_DuplicateSurface(cached.pixels);
    } else if ((out.pixels =
                    SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, cached.pixels->format->format))) {
        if (SDL_SoftStretchLinear(cached.pixels, nullptr, out.pixels, nullptr) != 0) {
            SDL_FreeSurface(out.pixels);
            out.pixels = nullptr;
        }
    }
    if (out.pixels != nullptr && rgb != 0xffffff) {
        const SDL_PixelFormat* f = out.pixels->format;
        const Uint32 mul[3] = {rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff};
        const Uint32 masks[3] = {f->Rmask, f->Gmask, f->Bmask};
        const Uint8 shifts[3] = {f->Rshift, f->Gshift, f->Bshift};
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.pixels->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * out.pixels->pitch);
            for (int x = 0; x < w; ++x) {
                Uint32 p = row[x];
                for (int c = 0; c < 3; ++c) {
                    const Uint32 v = ((p & masks[c]) >> shifts[c]) * mul[c] / 255;
                    p = (p & ~masks[c]) | (v << shifts[c]);
                }
                row[x] = p;
            }
        }
    }
    if (out.pixels != nullptr) {
        out.texture = SDL_CreateTextureFromSurface(_renderer, out.pixels);
    }
    Resized& slot = _resized[key];
    slot = out;
    return slot.texture ? &slot : nullptr;
}

SDL_Texture* SdlRenderer::ResizedFor(const engine::ImageAsset& image, const CachedTexture& cached,
                                     int w, int h, Uint32 rgb) {
    const Resized* r = ResizedCopy(image, cached, w, h, rgb);
    return r ? r->texture : nullptr;
}

void SdlRenderer::DrawRadialFill(const engine::ImageAsset* image, const engine::Rect& area,
                                 engine::Color tint, float amount, int originQuarter,
                                 bool clockwise, std::span<const engine::Vertex> triangles) {
    // Software rendering fills textured triangles pixel by pixel at a high cost; instead keep a
    // copy of the sprite at its drawn size with the unfilled part cleared, remade when the fill
    // changes, and blit it.
    CachedTexture* cached = image ? TextureFor(*image) : nullptr;
    SDL_Rect whole;
    if (!_software || cached == nullptr || cached->pixels == nullptr || !WholePixels(area, whole)) {
        DrawTriangles(image, triangles);
        return;
    }
    const Uint32 rgb = Uint32{Byte(tint.r)} << 16 | Uint32{Byte(tint.g)} << 8 | Byte(tint.b);
    const Resized* source = ResizedCopy(*image, *cached, whole.w, whole.h, rgb);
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
        radial.texture = SDL_CreateTexture(_renderer, source->pixels->format->format,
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
            for (int y = 0; y < h; ++y) {
                const auto* src = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(source->pixels->pixels) +
                    static_cast<std::ptrdiff_t>(y) * source->pixels->pitch);
                auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) +
                                                      static_cast<std::ptrdiff_t>(y) * pitch);
                const float* row = &angles[static_cast<std::size_t>(y) * w];
                for (int x = 0; x < w; ++x) {
                    float swept = clockwise ? row[x] - start : start - row[x];
                    swept -= std::floor(swept);
                    dst[x] = swept < amount ? src[x] : 0u;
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
    const bool wholePixels = WholePixels(area, whole);
    const Uint32 rgb = Uint32{Byte(tint.r)} << 16 | Uint32{Byte(tint.g)} << 8 | Byte(tint.b);
    if (_software && cached->pixels != nullptr) {
        // Resize (and tint) once to the whole-pixel size it is drawn at; then every draw is a
        // plain blit, the only fast one of the software renderer.
        const int w = wholePixels ? whole.w : static_cast<int>(std::lround(area.width));
        const int h = wholePixels ? whole.h : static_cast<int>(std::lround(area.height));
        if (w != cached->width || h != cached->height || rgb != 0xffffff) {
            if (SDL_Texture* resized = ResizedFor(image, *cached, w, h, rgb)) {
                whole = {static_cast<int>(std::lround(area.x)),
                         static_cast<int>(std::lround(area.y)), w, h};
                SDL_SetTextureBlendMode(resized, cached->opaque && tint.a >= 1.0f
                                                     ? SDL_BLENDMODE_NONE
                                                     : SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(resized, Byte(tint.a));
                SDL_RenderCopy(_renderer, resized, nullptr, &whole);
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

bool SdlRenderer::IsOpaque(const engine::ImageAsset& image) {
    const CachedTexture* cached = TextureFor(image);
    return cached != nullptr && cached->opaque;
}

void SdlRenderer::Present() {
    if (_target == nullptr) {
        SDL_RenderFlush(_renderer);
        return;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
    SDL_SetRenderTarget(_renderer, _target);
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
