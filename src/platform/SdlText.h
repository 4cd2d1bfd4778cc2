#pragma once
// Text for SdlRenderer through SDL_ttf. Each face (regular, bold) is found once (pinned files, the
// remembered fontconfig answer, or fontconfig), its file mapped and opened once, and set to the
// size each text asks for. A text is broken into lines once per text, size and width (measuring and
// drawing share it), and rendered once per look in its own colour, so drawing it is a plain blend
// with no colour modulation; the pictures are kept within a budget of bytes, least recently drawn
// dropped first.

#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SdlText {
public:
    // `software`: the renderer draws in memory (a texture is then its pixels, filled in place).
    SdlText(SDL_Renderer* renderer, bool software);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Font files to use instead of looking them up (benchmarks and tests pin them).
    void SetFontFiles(std::filesystem::path regular, std::filesystem::path bold);
    // Where the fontconfig answer is remembered between starts (none: fontconfig every start).
    // The faces are looked up there at once, on another thread, while the scene is put together:
    // when nothing usable is remembered, fontconfig takes several milliseconds.
    void SetRememberedFonts(std::filesystem::path file);
    // The most bytes of text pictures kept (at least the picture drawn last is kept).
    void SetBudget(std::size_t bytes) { _budget = bytes; }

    // The size of the text as drawn; nullopt when there is no font.
    std::optional<engine::Vec2> Measure(std::string_view utf8, float wrapWidth,
                                        const engine::TextStyle& style);
    void Draw(std::string_view utf8, const engine::Rect& box, const engine::TextStyle& style,
              engine::Color color);

    // What is kept now (for tests and benchmarks).
    std::size_t PictureCount() const { return _pictures.size(); }
    std::size_t PictureBytes() const { return _pictureBytes; }

private:
    struct Face;
    struct LayoutKey {
        std::string text;
        int pixelSize;
        bool bold;
        int wrapWidth; // 0: not wrapped
        auto operator<=>(const LayoutKey&) const = default;
    };
    struct Line {
        std::size_t offset, length;
        float width;
    };
    struct Layout {
        std::vector<Line> lines;
        int pitch = 1;
    };
    struct PictureKey {
        LayoutKey layout;
        int align;
        std::uint32_t rgb;
        auto operator<=>(const PictureKey&) const = default;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastDrawn = 0;
    };

    TTF_Font* Font(bool bold, int pixelSize);
    const Layout& LayoutFor(LayoutKey key, TTF_Font* font);
    Picture Render(TTF_Font* font, const std::string& text, const Layout& layout, int wrapWidth,
                   engine::HorizontalAlign align, SDL_Color color);
    void Trim(const PictureKey& keep);

    SDL_Renderer* _renderer;
    bool _software;
    std::unique_ptr<Face> _regular, _bold;
    std::optional<std::filesystem::path> _regularFile, _boldFile;
    struct FontFiles {
        std::optional<std::filesystem::path> regular, bold;
    };
    std::future<FontFiles> _lookup; // under way, from SetRememberedFonts
    bool _fontsLooked = false;
    bool _fontWarned = false;
    std::map<LayoutKey, Layout> _layouts;
    std::map<PictureKey, Picture> _pictures;
    std::size_t _pictureBytes = 0;
    std::size_t _budget = 64u * 1024 * 1024;
    std::uint64_t _draws = 0;
};

} // namespace platform
