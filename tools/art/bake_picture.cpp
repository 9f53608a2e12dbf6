// Turns one picture that rsvg-convert drew into what the game loads:
//   bake_picture IN.png OUT_DIR/NAME [OPTIPNG]
// writes OUT_DIR/NAME.png (squeezed losslessly by OPTIPNG when given) (or NAME.jpg for a large opaque
// backdrop, which decodes several times faster and is a fraction of the size) and OUT_DIR/NAME.pic, a note
// the renderer reads instead of scanning every pixel at load:
//   FILE WIDTH HEIGHT opaque|blend
//   X Y W H [opaque]   the parts to draw it by 1:1 (platform/sdl/PictureParts.h), if worth it
#include "platform/sdl/PictureParts.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kJpegArea = 360 * 640; // a quarter of the canvas: the backdrops, not the smaller art
constexpr int kJpegQuality = 90;

uint8_t Alpha(const SDL_Surface* s, int x, int y) {
    return uint8_t(
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + ptrdiff_t(y) * s->pitch)[x] >>
        24);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: bake_picture IN.png OUT_DIR/NAME [OPTIPNG]\n");
        return 2;
    }
    const std::string out = argv[2];
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "bake_picture: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 1;

    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y)
        for (int x = 0; x < s->w && opaque; ++x)
            opaque = Alpha(s, x, y) == 0xFF;
    const std::string base = std::filesystem::path(out).filename().string();
    std::string file = base + ".png";
    std::vector<PicturePart> parts;
    std::error_code ec;
    std::filesystem::remove(out + ".png", ec);
    std::filesystem::remove(out + ".jpg", ec);
    if (opaque && s->w * s->h >= kJpegArea) {
        file = base + ".jpg";
        if (IMG_SaveJPG(s, (out + ".jpg").c_str(), kJpegQuality) != 0) {
            std::fprintf(stderr, "bake_picture: %s.jpg: %s\n", out.c_str(), IMG_GetError());
            return 1;
        }
    } else {
        std::filesystem::copy_file(argv[1], out + ".png", std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) {
            std::fprintf(stderr, "bake_picture: %s.png: %s\n", out.c_str(), ec.message().c_str());
            return 1;
        }
        const std::string squeeze =
            argc == 4 ? "'" + std::string(argv[3]) + "' -quiet -o2 -strip all '" + out + ".png'" : "";
        if (!squeeze.empty() && std::system(squeeze.c_str()) != 0) {
            std::fprintf(stderr, "bake_picture: %s failed\n", squeeze.c_str());
            return 1;
        }
        if (!opaque) parts = PartsOf(static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch);
    }
    std::ofstream note(out + ".pic");
    note << file << ' ' << s->w << ' ' << s->h << (opaque ? " opaque\n" : " blend\n");
    for (const PicturePart& p : parts)
        note << p.rect.x << ' ' << p.rect.y << ' ' << p.rect.w << ' ' << p.rect.h
             << (p.opaque ? " opaque\n" : "\n");
    SDL_FreeSurface(s);
    return note ? 0 : 1;
}
