// Turns one picture that rsvg-convert drew into what the game loads:
//   bake_picture IN.png OUT_DIR/NAME
// writes OUT_DIR/NAME.png (or NAME.jpg for a large opaque backdrop, which decodes several times
// faster and is a fraction of the size) and OUT_DIR/NAME.pic, a note the renderer reads instead of
// scanning every pixel at load:
//   FILE WIDTH HEIGHT opaque|blend
//   X Y W H            one line per piece with content, for a mostly transparent picture
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kBand = 16;               // rows per band of pieces
constexpr int kGap = 16;                // empty columns that split a band into two pieces
constexpr double kWorthSplitting = 0.8;  // pieces covering more of the box than this: draw it whole
constexpr int kJpegArea = 256 * 256;
constexpr int kJpegQuality = 90;

struct Piece {
    int x, y, w, h;
};

uint8_t Alpha(const SDL_Surface* s, int x, int y) {
    return uint8_t(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24);
}

// Bands of rows, each cut into runs of columns that hold a visible pixel and trimmed to the rows
// those columns use.
std::vector<Piece> ContentPieces(const SDL_Surface* s) {
    std::vector<Piece> pieces;
    std::vector<bool> used(size_t(s->w));
    for (int y0 = 0; y0 < s->h; y0 += kBand) {
        const int y1 = std::min(s->h, y0 + kBand);
        for (int x = 0; x < s->w; ++x) {
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y) any = Alpha(s, x, y) != 0;
            used[size_t(x)] = any;
        }
        for (int x = 0; x < s->w;) {
            if (!used[size_t(x)]) {
                ++x;
                continue;
            }
            int end = x, gap = 0;  // one past the last used column of this run
            for (int c = x; c < s->w && gap < kGap; ++c) {
                if (used[size_t(c)]) end = c + 1, gap = 0;
                else ++gap;
            }
            int top = y1, bottom = y0;
            for (int y = y0; y < y1; ++y)
                for (int c = x; c < end; ++c)
                    if (Alpha(s, c, y) != 0) {
                        top = std::min(top, y), bottom = std::max(bottom, y + 1);
                        break;
                    }
            pieces.push_back({x, top, end - x, bottom - top});
            x = end;
        }
    }
    return pieces;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_picture IN.png OUT_DIR/NAME\n");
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
        for (int x = 0; x < s->w && opaque; ++x) opaque = Alpha(s, x, y) == 0xFF;
    const std::string base = std::filesystem::path(out).filename().string();
    std::string file = base + ".png";
    std::vector<Piece> pieces;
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
        std::filesystem::copy_file(argv[1], out + ".png", std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "bake_picture: %s.png: %s\n", out.c_str(), ec.message().c_str());
            return 1;
        }
        if (!opaque) {
            pieces = ContentPieces(s);
            long long area = 0;
            for (const Piece& p : pieces) area += (long long)p.w * p.h;
            if (pieces.empty() || double(area) > kWorthSplitting * s->w * s->h) pieces.clear();
        }
    }
    std::ofstream note(out + ".pic");
    note << file << ' ' << s->w << ' ' << s->h << (opaque ? " opaque\n" : " blend\n");
    for (const Piece& p : pieces) note << p.x << ' ' << p.y << ' ' << p.w << ' ' << p.h << '\n';
    SDL_FreeSurface(s);
    return note ? 0 : 1;
}
