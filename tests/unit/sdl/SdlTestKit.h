#pragma once
// Pictures, frames and reference images for the SDL backend's tests.
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlBackend.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace sdltest {
namespace fs = std::filesystem;

inline uint8_t R(uint32_t p) {
    return uint8_t(p >> 16);
}
inline uint8_t G(uint32_t p) {
    return uint8_t(p >> 8);
}
inline uint8_t B(uint32_t p) {
    return uint8_t(p);
}
inline uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}
inline int Diff(uint32_t a, uint32_t b) {
    return std::max({std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))});
}

// A throw-away asset folder: pictures the test draws itself, and the build's font.
class AssetDir {
  public:
    AssetDir() {
        path_ = fs::temp_directory_path() /
                ("slotgame-sdl-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::create_directories(path_ / "png");
        const fs::path fonts = fs::path(SLOTGAME_ASSET_DIR) / "fonts";
        if (fs::exists(fonts)) fs::copy(fonts, path_ / "fonts", fs::copy_options::recursive);
    }
    ~AssetDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }

    // Writes png/<name>.png, `pixel(x, y)` giving 0xAARRGGBB.
    void AddPicture(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
        const fs::path file = path_ / "png" / (name + ".png");
        fs::create_directories(file.parent_path());
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path path_;
};

// A 40 x 40 picture of four opaque quarters: red top left, green top right, blue bottom left,
// white bottom right. Turning or mirroring it shows in where the colours land.
inline uint32_t Quarters(int x, int y) {
    if (y < 20) return x < 20 ? Rgb(255, 0, 0) : Rgb(0, 255, 0);
    return x < 20 ? Rgb(0, 0, 255) : Rgb(255, 255, 255);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The pixels of a surface a renderer drew into.
struct SurfacePixels {
    SDL_Surface* surface;
    uint32_t Pixel(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                 y * surface->pitch)[x];
    }
};

// The bounding box of the pixels in `area` that differ from `background` by more than
// `threshold`; w = 0 when there are none.
template <class Frame>
Rect InkBounds(const Frame& frame, Rect area, uint32_t background, int threshold = 40) {
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (Diff(frame.Pixel(x, y), background) > threshold) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Compares `area` of the frame with tests/unit/sdl/ref/<name>.png. Blended edges may differ a
// little between builds, so each pixel may be off by `tolerance` per channel. With
// SLOTGAME_UPDATE_REFS=1 in the environment it writes the reference instead.
inline ::testing::AssertionResult MatchesReference(const OffscreenRenderer& frame, Rect area,
                                                   const std::string& name, int tolerance = 8) {
    const fs::path ref = fs::path(SLOTGAME_SOURCE_DIR) / "tests/unit/sdl/ref" / (name + ".png");
    if (const char* update = std::getenv("SLOTGAME_UPDATE_REFS"); update && std::string(update) == "1") {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < area.h; ++y)
            for (int x = 0; x < area.w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                    frame.Pixel(area.x + x, area.y + y) | 0xFF000000u;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        fs::create_directories(ref.parent_path());
        IMG_SavePNG(rgb, ref.string().c_str());
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
        return ::testing::AssertionSuccess() << "wrote " << ref;
    }
    SDL_Surface* loaded = IMG_Load(ref.string().c_str());
    if (!loaded)
        return ::testing::AssertionFailure()
               << "no reference " << ref << " (run with SLOTGAME_UPDATE_REFS=1 to make it)";
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (s->w != area.w || s->h != area.h) {
        SDL_FreeSurface(s);
        return ::testing::AssertionFailure() << ref << " is not " << area.w << "x" << area.h;
    }
    int bad = 0, worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) {
            const uint32_t want =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
            const int d = Diff(frame.Pixel(area.x + x, area.y + y), want);
            worst = std::max(worst, d);
            if (d > tolerance && bad++ == 0) firstX = x, firstY = y;
        }
    SDL_FreeSurface(s);
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << name << ": " << bad << " pixels differ by more than " << tolerance << " (worst " << worst
           << "), the first at " << firstX << "," << firstY;
}
} // namespace sdltest
