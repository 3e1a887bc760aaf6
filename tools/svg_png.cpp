// Rasterises an SVG to a PNG of a given size: the build writes each icon
// size the install puts in share/icons/hicolor, tools/level_bot.py its plot.
//
//   tussle_svg_png IN.svg WIDTH HEIGHT OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: tussle_svg_png IN.svg WIDTH HEIGHT OUT.png\n");
        return 2;
    }
    int size[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const std::string_view text(argv[2 + i]);
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size[i]);
        if (ec != std::errc() || end != text.data() + text.size() || size[i] < 16 || size[i] > 4096) {
            std::fprintf(stderr, "tussle_svg_png: a size must be a whole number from 16 to 4096\n");
            return 2;
        }
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "tussle_svg_png: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size[0], size[1]);
    SDL_RWclose(in);
    if (picture == nullptr) {
        std::fprintf(stderr, "tussle_svg_png: %s is not an SVG it can draw: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(picture, argv[4]);
    SDL_FreeSurface(picture);
    if (saved != 0) {
        std::fprintf(stderr, "tussle_svg_png: cannot write %s: %s\n", argv[4], IMG_GetError());
        return 1;
    }
    return 0;
}
