// Rasterises the game's SVG icon to a square PNG of a given size, for the
// desktop's icon theme (the build writes each size the install puts in
// share/icons/hicolor).
//
//   tussle_icon_png ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tussle_icon_png ICON.svg SIZE OUT.png\n");
        return 2;
    }
    const std::string_view sizeText(argv[2]);
    int size = 0;
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "tussle_icon_png: the size must be a whole number from 16 to 1024\n");
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "tussle_icon_png: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
    SDL_RWclose(in);
    if (picture == nullptr) {
        std::fprintf(stderr, "tussle_icon_png: %s is not an SVG it can draw: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(picture, argv[3]);
    SDL_FreeSurface(picture);
    if (saved != 0) {
        std::fprintf(stderr, "tussle_icon_png: cannot write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
