// The floor of the cold-start benchmark: a bare program that only starts SDL, opens one font,
// draws one line of text into a frame in memory (1080 x 2340 unless a size WxH is given) and
// reads the frame back. bench/cold_start.sh times it against `selvanor --headless` drawing its
// first frame at the same size.
//   bench_floor_cold_start [WxH] [font file]

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    int w = 1080, h = 2340;
    if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)) {
        std::fprintf(stderr, "floor: the size is WIDTHxHEIGHT, such as 1080x2340\n");
        return 1;
    }
    const char* font = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "floor: cannot start SDL\n");
        return 1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    TTF_Font* f = TTF_OpenFont(font, 42);
    if (renderer == nullptr || f == nullptr) {
        std::fprintf(stderr, "floor: cannot open the font or the renderer\n");
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* text =
        TTF_RenderUTF8_Blended(f, "Гороскоп на сегодня", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    const SDL_Rect dst{40, 40, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                      3);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), w * 3);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(f);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    return pixels[0] == 0 ? 0 : 2;
}
