/*
 * Turns UTF-8 text into SDL textures and keeps both the line breaks and the finished pictures for
 * later frames. Draw looks for a picture under text, size, weight, wrap width, alignment and
 * colour; on a miss it goes through Font for a face set to the size, LayoutFor for the line
 * breaks, Render for the texture and Trim for the budget. Measure takes the same first two steps
 * and stops there. Both regular and bold are one font object each, resized in place, so a
 * TTF_Font* is good only until the next request for another size. Font files are settled at the
 * first use of Font, unless they were pinned before.
 */
#include "platform/SdlText.h"

#include "engine/FontLocator.h"
#include "engine/Log.h"
#include "engine/TextLayout.h"
#include "platform/RememberedFonts.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Lines are never taller than this together, so a damaged, huge text cannot ask for a picture
// larger than any screen.
constexpr int MaxTextPixels = 8192;
// Kept pictures and line breaks at most; past that the least recently drawn go.
constexpr std::size_t MaxPictures = 512;
constexpr std::size_t MaxLayouts = 1024;

// Maps a colour part from 0..1 to 0..255, rounding to nearest: 0.5 gives 127.5 and so 128. Values
// outside the range are clamped first, so the cast cannot wrap.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// TTF_SizeUTF8 returns 0 on success; a piece that cannot be measured counts as having no width.
float WidthIn(TTF_Font* font, std::string_view piece) {
    const std::string copy(piece); // SDL_ttf wants the end marked
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
}

// At least 1, because LayoutFor divides by it. Taking the larger of line skip and height keeps
// neighbouring lines from overlapping when a font reports a skip smaller than its glyphs.
int LinePitch(TTF_Font* font) {
    return std::max({1, TTF_FontLineSkip(font), TTF_FontHeight(font)});
}

// Rounds down, so wrapped lines stay inside the real width: 199.7 becomes 199. Negative widths
// become 0, and the upper limit keeps a huge float within the range of int.
int WholeWidth(float width) {
    return static_cast<int>(std::clamp(std::floor(width), 0.0f, 1048576.0f));
}

} // namespace

// A font file mapped into memory once and opened once, from that memory; each size is set on
// the one font as a text asks for it (TTF_SetFontSize), which costs less than a font per size
// even though SDL_ttf forgets its glyphs at each change (measured: 3.0 against 4.2 ms of text
// in the first frame of the main page).
struct SdlText::Face {
    // On any failure `data` stays null, and At opens the file by its path instead. The descriptor
    // can be closed right away, since a mapping outlives it.
    explicit Face(std::filesystem::path path) : file(std::move(path)) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* mapped = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                                  MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) {
                data = mapped;
                size = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    // The order matters: the font reads from the mapping for as long as it is open, so it must be
    // closed before the memory is unmapped.
    ~Face() {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
        if (data != nullptr) {
            ::munmap(data, size);
        }
    }
    // The face owns a raw font and a raw mapping; a copy would release both twice.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // The face at the size; valid until the next call asks for another size.
    TTF_Font* At(int pixelSize) {
        if (font == nullptr) {
            if (opened) {
                return nullptr; // it could not be opened: not tried again
            }
            // Set before the attempt, so a file that fails to open is tried once and not again for
            // each text.
            opened = true;
            if (data != nullptr) {
                if (SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size))) {
                    // The 1 hands the stream to SDL_ttf, which closes it together with the font.
                    // The mapped bytes stay with the face.
                    font = TTF_OpenFontRW(rw, 1, pixelSize);
                }
            } else {
                font = TTF_OpenFont(file.c_str(), pixelSize);
            }
            current = pixelSize;
            return font;
        }
        // Changing the size drops the font's glyphs, so it is skipped when the size is already
        // right. If the change fails, `current` keeps its old value and the next call tries again.
        if (pixelSize != current) {
            if (TTF_SetFontSize(font, pixelSize) != 0) {
                return nullptr;
            }
            current = pixelSize;
        }
        return font;
    }

    std::filesystem::path file;
    void* data = nullptr;
    std::size_t size = 0;
    TTF_Font* font = nullptr;
    bool opened = false;
    int current = 0;
};

SdlText::SdlText(SDL_Renderer* renderer, bool software)
    : _renderer(renderer), _software(software) {}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too.
SdlText::~SdlText() {
    for (auto& [key, picture] : _pictures) {
        SDL_DestroyTexture(picture.texture);
    }
}

// Marking the fonts as looked up makes Font skip its search, and makes a later SetRememberedFonts
// do nothing.
void SdlText::SetFontFiles(std::filesystem::path regular, std::filesystem::path bold) {
    _regularFile = std::move(regular);
    _boldFile = std::move(bold);
    _fontsLooked = true;
}

void SdlText::SetRememberedFonts(std::filesystem::path file) {
    if (_fontsLooked) {
        return; // pinned, or already looked up
    }
    // The lookup holds its own copy of the path and touches no member, so it can run beside the
    // thread that uses this object. The answer is taken over in Font.
    auto find = [file = std::move(file)] {
        const std::string family = engine::FontLocator::DefaultFamily;
        RememberedFonts remembered(file);
        FontFiles found;
        found.regular = remembered.Find(family, false);
        found.bold = remembered.Find(family, true);
        return found;
    };
    try {
        _lookup = std::async(std::launch::async, find);
    } catch (const std::system_error&) {
        // A deferred lookup runs inside Font, at the get() there. `find` was passed as an lvalue
        // above, so it is still whole for this second try.
        _lookup = std::async(std::launch::deferred, find); // no thread to spare
    }
}

TTF_Font* SdlText::Font(bool bold, int pixelSize) {
    if (!_fontsLooked) {
        _fontsLooked = true;
        // Waits if the lookup is still running. get() empties the future, which is fine because
        // `_fontsLooked` lets this branch run only once.
        if (_lookup.valid()) {
            FontFiles found = _lookup.get();
            _regularFile = std::move(found.regular);
            _boldFile = std::move(found.bold);
        } else {
            const std::string family = engine::FontLocator::DefaultFamily;
            _regularFile = engine::FontLocator::Find(family, false);
            _boldFile = engine::FontLocator::Find(family, true);
        }
    }
    std::unique_ptr<Face>* face = nullptr;
    const std::optional<std::filesystem::path>* file = nullptr;
    // Bold gets a face of its own only when its file differs from the regular one. Otherwise bold
    // text uses the regular face, and the file is not opened twice.
    if (bold && _boldFile && _boldFile != _regularFile) {
        face = &_bold;
        file = &_boldFile;
    } else if (_regularFile) {
        face = &_regular;
        file = &_regularFile;
    }
    if (face != nullptr && *face == nullptr) {
        *face = std::make_unique<Face>(**file);
    }
    TTF_Font* font = face != nullptr ? (*face)->At(pixelSize) : nullptr;
    // Logged once, since Font is asked again for each text measured or newly drawn.
    if (font == nullptr && !_fontWarned) {
        _fontWarned = true;
        engine::LogLine("no font with Cyrillic found; text is not drawn");
    }
    return font;
}

// The reference points into `_layouts` and holds until a later call clears the map, so use it
// before asking for another layout.
const SdlText::Layout& SdlText::LayoutFor(LayoutKey key, TTF_Font* font) {
    if (auto it = _layouts.find(key); it != _layouts.end()) {
        return it->second;
    }
    // Layouts carry no time of use, so the whole set goes at once and is rebuilt as texts ask for
    // it.
    if (_layouts.size() >= MaxLayouts) {
        _layouts.clear();
    }
    Layout layout;
    layout.pitch = LinePitch(font);
    // The last argument limits the number of lines: with a pitch of 20, 8192 / 20 allows 409.
    const auto lines = engine::BreakLines(
        key.text, static_cast<float>(key.wrapWidth),
        [font](std::string_view piece) { return WidthIn(font, piece); },
        static_cast<std::size_t>(MaxTextPixels / layout.pitch));
    layout.lines.reserve(lines.size());
    for (const auto& line : lines) {
        // Lines are kept as offsets, not views: the key is moved into the map below, and a short
        // string's characters change address when it moves.
        layout.lines.push_back({static_cast<std::size_t>(line.text.data() - key.text.data()),
                                line.text.size(), line.width});
    }
    return _layouts.emplace(std::move(key), std::move(layout)).first->second;
}

std::optional<engine::Vec2> SdlText::Measure(std::string_view utf8, float wrapWidth,
                                             const engine::TextStyle& style) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    TTF_Font* font = Font(style.bold, pixelSize);
    if (font == nullptr) {
        return std::nullopt;
    }
    const Layout& layout = LayoutFor(
        {std::string(utf8), pixelSize, style.bold, style.wrap ? WholeWidth(wrapWidth) : 0}, font);
    float width = 0;
    for (const Line& line : layout.lines) {
        width = std::max(width, line.width);
    }
    // The height is lines times pitch, as in Render: three lines at a pitch of 24 measure 72.
    return engine::Vec2{
        width, static_cast<float>(layout.lines.size() * static_cast<std::size_t>(layout.pitch))};
}

// Each line rendered alone (SDL_ttf's own wrapping grows with the square of the length) in the
// text's colour and copied into one picture whose transparent pixels carry the same colour.
SdlText::Picture SdlText::Render(TTF_Font* font, const std::string& text, const Layout& layout,
                                 int wrapWidth, engine::HorizontalAlign align, SDL_Color color) {
    int width = 1;
    // Widths are rounded up so the last column of a line is not cut off; the result is then held
    // to the wrap width.
    for (const Line& line : layout.lines) {
        width = std::max(width, static_cast<int>(std::ceil(line.width)));
    }
    if (wrapWidth > 0) {
        width = std::min(width, wrapWidth);
    }
    const int height = std::max(1, static_cast<int>(layout.lines.size()) * layout.pitch);
    Picture picture;
    picture.width = width;
    picture.height = height;
    // In memory a streaming texture is its own pixels: the lines go straight into it.
    SDL_Surface* out = nullptr;
    if (_software) {
        picture.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, width, height);
        void* pixels = nullptr;
        int pitch = 0;
        if (picture.texture != nullptr &&
            SDL_LockTexture(picture.texture, nullptr, &pixels, &pitch) == 0) {
            out = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                     SDL_PIXELFORMAT_ARGB8888);
        }
        // Either the lock or the surface failed. Dropping the texture sends the code down the
        // ordinary path below, which draws into a separate surface and uploads it.
        if (out == nullptr && picture.texture != nullptr) {
            SDL_DestroyTexture(picture.texture);
            picture.texture = nullptr;
        }
    }
    if (out == nullptr) {
        out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out == nullptr) {
            return {};
        }
    }
    // A locked streaming texture may hold anything, so each pixel is set here first.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
    int y = 0;
    for (const Line& line : layout.lines) {
        if (line.length > 0) {
            const std::string copy = text.substr(line.offset, line.length);
            if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, copy.c_str(), color)) {
                int x = 0;
                if (align == engine::HorizontalAlign::Center) {
                    // Negative when a line is wider than the picture: (100 - 110) / 2 is -5, and
                    // the blit clips both sides evenly.
                    x = (width - rendered->w) / 2;
                } else if (align == engine::HorizontalAlign::Right) {
                    x = width - rendered->w;
                }
                // Without blending the glyphs' alpha is copied as it is, rather than mixed with
                // the transparent background.
                SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
                SDL_Rect at{x, y, rendered->w, rendered->h};
                SDL_BlitSurface(rendered, nullptr, out, &at);
                SDL_FreeSurface(rendered);
            }
        }
        y += layout.pitch;
    }
    if (picture.texture != nullptr) {
        // The surface only borrows the locked pixels, so it goes before the unlock that ends their
        // validity.
        SDL_FreeSurface(out);
        SDL_UnlockTexture(picture.texture);
    } else {
        picture.texture = SDL_CreateTextureFromSurface(_renderer, out);
        SDL_FreeSurface(out);
    }
    if (picture.texture != nullptr) {
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
    return picture;
}

void SdlText::Trim(const PictureKey& keep) {
    while (_pictures.size() > 1 && (_pictures.size() > MaxPictures || _pictureBytes > _budget)) {
        auto oldest = _pictures.end();
        for (auto it = _pictures.begin(); it != _pictures.end(); ++it) {
            // The new picture has not been drawn yet and its `lastDrawn` is 0, so without this
            // test it would be the first to go.
            if (it->first != keep &&
                (oldest == _pictures.end() || it->second.lastDrawn < oldest->second.lastDrawn)) {
                oldest = it;
            }
        }
        if (oldest == _pictures.end()) {
            return;
        }
        _pictureBytes -= static_cast<std::size_t>(oldest->second.width) *
                         static_cast<std::size_t>(oldest->second.height) * 4;
        SDL_DestroyTexture(oldest->second.texture);
        _pictures.erase(oldest);
    }
}

void SdlText::Draw(std::string_view utf8, const engine::Rect& box, const engine::TextStyle& style,
                   engine::Color color) {
    // A fully faded text returns before a picture is made for it.
    if (utf8.empty() || color.a <= 0.0f) {
        return;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    // At least 1, because 0 in the key means unwrapped: a box 0.4 wide would otherwise turn
    // wrapping off.
    const int wrapWidth = style.wrap ? std::max(1, WholeWidth(box.width)) : 0;
    const SDL_Color rgb{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    // Alpha is left out of the key, so a fading text reuses one picture throughout.
    PictureKey key{{std::string(utf8), pixelSize, style.bold, wrapWidth},
                   static_cast<int>(style.horizontal),
                   std::uint32_t{rgb.r} << 16 | std::uint32_t{rgb.g} << 8 | rgb.b};
    auto it = _pictures.find(key);
    if (it == _pictures.end()) {
        Picture picture;
        if (TTF_Font* font = Font(style.bold, pixelSize)) {
            const Layout& layout = LayoutFor(key.layout, font);
            picture = Render(font, key.layout.text, layout, wrapWidth, style.horizontal, rgb);
        }
        if (picture.texture != nullptr) {
            _pictureBytes += static_cast<std::size_t>(picture.width) *
                             static_cast<std::size_t>(picture.height) * 4;
        }
        // Stored even without a texture, so a text that could not be rendered is not tried again
        // at each draw while its entry is kept.
        it = _pictures.emplace(key, picture).first;
        Trim(key);
        it = _pictures.find(key);
    }
    Picture& t = it->second;
    // A count of draws rather than a time; Trim compares it to find the oldest picture.
    t.lastDrawn = ++_draws;
    if (t.texture == nullptr) {
        return;
    }
    float x = box.x, y = box.y;
    if (style.horizontal == engine::HorizontalAlign::Center) {
        x += (box.width - static_cast<float>(t.width)) * 0.5f;
    } else if (style.horizontal == engine::HorizontalAlign::Right) {
        x += box.width - static_cast<float>(t.width);
    }
    if (style.vertical == engine::VerticalAlign::Middle) {
        y += (box.height - static_cast<float>(t.height)) * 0.5f;
    } else if (style.vertical == engine::VerticalAlign::Bottom) {
        y += box.height - static_cast<float>(t.height);
    }
    // The colour is in the picture; only a fade modulates (255 leaves SDL's plain blend).
    SDL_SetTextureAlphaMod(t.texture, Byte(color.a));
    // Only what lies within the box and its margin is drawn.
    const float m = style.overflow;
    // Whole-pixel edges make source and destination the same size, so glyphs are copied without
    // scaling. For example, a text 80 wide centred in a box at x 10, width 50, margin 2 has left
    // -5, x0 8 and x1 62: 54 columns are drawn, starting at column 13 of the picture.
    const float left = std::round(x), top = std::round(y);
    const float x0 = std::max(left, std::floor(box.x - m));
    const float y0 = std::max(top, std::floor(box.y - m));
    const float x1 = std::min(left + static_cast<float>(t.width), std::ceil(box.x + box.width + m));
    const float y1 =
        std::min(top + static_cast<float>(t.height), std::ceil(box.y + box.height + m));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const SDL_Rect src{static_cast<int>(x0 - left), static_cast<int>(y0 - top),
                       static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopyF(_renderer, t.texture, &src, &dst);
}

} // namespace platform
