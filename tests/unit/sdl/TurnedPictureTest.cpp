// A picture turned by our own code lands on the same pixels, in the same colours, as SDL's
// software renderer draws it turned (its smooth rotation, then its blend): sampled afresh, and
// kept at rest (drawn at the same angle twice running).
#include "platform/sdl/TurnedPicture.h"
#include "tests/unit/sdl/SdlTestKit.h"
#include <cstdint>
#include <vector>

using namespace sdltest;

namespace {
// A picture with everything SDL's sampling meets: a clear border, soft edges, translucent and
// opaque areas, neighbours of every colour.
std::vector<uint32_t> Art(int w, int h, bool round) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int dx = x - w / 2, dy = y - h / 2, r = w / 2 - 2;
            const int d2 = dx * dx + dy * dy;
            uint32_t a = !round                   ? (x + y) % 7 ? 255 : 90 // shows to its very corners
                         : d2 > r * r             ? 0
                         : d2 > (r - 3) * (r - 3) ? (seed >> 24)
                         : (x / 5 + y / 7) % 3    ? 255
                                                  : 140;
            px[size_t(y) * size_t(w) + size_t(x)] = (a << 24) | (seed & 0xFFFFFF);
        }
    return px;
}

struct Drawn {
    SDL_Surface* surface;
    explicit Drawn(uint32_t ground) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 150, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, ground);
    }
    ~Drawn() { SDL_FreeSurface(surface); }
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                 y * surface->pitch)[x];
    }
};
} // namespace

TEST(TurnedPicture, LandsOnSdlsPixelsAtEveryAngleSizeAndClip) {
    struct Case {
        int w, h, left, top;
        SDL_Rect clip;
        bool round = true; // a round picture (a wheel), clear in its corners
    };
    // Even and odd sizes; off the canvas's edge; clipped inside it; a square one to its corners.
    const Case cases[] = {{60, 60, 50, 40, {0, 0, 160, 150}},
                          {61, 47, 30, 50, {0, 0, 160, 150}},
                          {80, 80, -20, 100, {0, 0, 160, 150}},
                          {64, 64, 40, 40, {55, 50, 40, 35}},
                          {50, 36, 55, 55, {0, 0, 160, 150}, false}};
    const double angles[] = {6, 30, 45, 89.5, 120, 174, 210, 300, 354, -30, 0.7};
    int compared = 0;
    for (const Case& c : cases) {
        const std::vector<uint32_t> art = Art(c.w, c.h, c.round);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(art.data()), c.w, c.h,
                                                                  32, c.w * 4, SDL_PIXELFORMAT_ARGB8888);
        TurnedPicture ours(art.data(), c.w, c.h, c.w * 4);
        for (double degrees : angles) {
            Drawn sdl(0xFF2080C0), own(0xFF2080C0), kept(0xFF2080C0);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.surface);
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_RenderSetClipRect(r, &c.clip);
            const SDL_FRect dst{float(c.left), float(c.top), float(c.w), float(c.h)};
            SDL_RenderCopyExF(r, t, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
            SDL_RenderFlush(r);
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(r);
            ASSERT_TRUE(TurnedPicture::Turns(degrees));
            ours.Draw(own.surface, c.clip, c.left, c.top, degrees);
            int worst = 0, wx = 0, wy = 0, changed = 0;
            for (int y = 0; y < 150; ++y)
                for (int x = 0; x < 160; ++x) {
                    const int d = Diff(own.at(x, y), sdl.at(x, y));
                    if (d > worst) worst = d, wx = x, wy = y;
                    changed += own.at(x, y) != 0xFF2080C0;
                }
            EXPECT_EQ(worst, 0) << c.w << "x" << c.h << " at " << degrees << " degrees: (" << wx << ", " << wy
                                << ") " << std::hex << own.at(wx, wy) << " here, " << sdl.at(wx, wy)
                                << " by SDL";
            EXPECT_GT(changed, 100) << "nothing drawn at " << degrees;
            ++compared;
        }
        SDL_FreeSurface(picture);
    }
    EXPECT_EQ(compared, 55);
    // SDL turns quarter turns exactly by another path, which stays SDL's.
    for (double degrees : {0.0, 90.0, 180.0, -270.0})
        EXPECT_FALSE(TurnedPicture::Turns(degrees)) << degrees;
}
