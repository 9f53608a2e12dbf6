// Our own blender against SDL's: every screenshot the docs show, drawn both ways, must agree
// within 1 of 255 a channel; and its rows are cut into runs that cover exactly the visible pixels.
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/ScriptCommands.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareBlend.h"
#include "tests/unit/sdl/SdlTestKit.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

using namespace sdltest;

namespace {
// SDL's software renderer on a 720 x 1280 surface, with or without our own blender.
struct Canvas {
    explicit Canvas(bool ownBlender) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<SdlRenderer>(sdl, SLOTGAME_ASSET_DIR, false);
        if (ownBlender) renderer->DrawDirectlyInto(surface);
    }
    ~Canvas() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    uint32_t Pixel(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                 y * surface->pitch)[x];
    }
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<SdlRenderer> renderer;
};

struct Worst {
    int difference = 0, x = 0, y = 0;
    uint32_t own = 0, sdl = 0;
};

// Draws the scene twice with each renderer (the second frame uses the ready-made copies) and
// returns the largest colour difference between them. (The frame's own alpha is never shown:
// SDL's blender lets it sink below 255, ours keeps it opaque.)
Worst Compare(Scene& scene, Canvas& own, Canvas& sdl) {
    for (int i = 0; i < 2; ++i)
        for (Canvas* c : {&own, &sdl}) {
            c->renderer->Invalidate();
            RenderScene(scene, *c->renderer);
        }
    Worst worst;
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x) {
            const uint32_t a = own.Pixel(x, y), b = sdl.Pixel(x, y);
            const int d = Diff(a, b);
            if (d > worst.difference) worst = {d, x, y, a, b};
        }
    return worst;
}

// Runs every docs/<folder>/screenshots.script and, at each of its screenshots, draws the screen
// both ways; "" or what differs by more than 1.
std::string CompareDocsScreenshots() {
    const fs::path docs = fs::path(SLOTGAME_SOURCE_DIR) / "docs";
    std::ostringstream failures;
    int shots = 0;
    // The ads' script first: the others switch ads off, and that stays for the process.
    for (const char* folder : {"ads", "lobby", "slot", "compare"}) {
        std::ifstream in(docs / folder / "screenshots.script");
        if (!in) return std::string("no script in docs/") + folder;
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        HeadlessServices services;
        Engine engine(services.Services());
        Options options;
        options.headless = true;
        options.assetDir = SLOTGAME_ASSET_DIR;
        // The ads the script's own instructions switch off (its "--ads a,b" in the header).
        const std::regex adsFlag("--ads ([^ ]+)");
        for (const std::string& line : lines) {
            std::smatch m;
            if (line.rfind('#', 0) == 0 && std::regex_search(line, m, adsFlag)) {
                std::stringstream list(m[1].str());
                for (std::string setting; std::getline(list, setting, ',');)
                    (*ScriptCommands::Find("ads"))(engine.context(), {setting});
                break;
            }
        }
        StartupScene::Build();
        std::ostringstream out, err;
        ScriptDriver driver(engine, options, out, err);
        Canvas own(true), sdl(false);
        for (const std::string& line : lines) {
            if (line.rfind("screenshot ", 0) == 0) {
                const Worst w = Compare(engine.scene(), own, sdl);
                if (w.difference > 1)
                    failures << folder << ": " << line << ": off by " << w.difference << " at (" << w.x
                             << ", " << w.y << "): " << std::hex << w.own << " here, " << w.sdl << " by SDL"
                             << std::dec << "\n";
                ++shots;
                continue;
            }
            std::istringstream one(line);
            if (driver.Run(one) != 0) return failures.str() + folder + ": " + err.str();
        }
        engine.scene().DestroyAll();
    }
    if (shots < 20) failures << "only " << shots << " screenshots\n";
    return failures.str();
}
} // namespace

TEST(Blender, EveryDocsScreenshotLooksAsSdlDrawsItWithinOne) {
    if (!fs::exists(fs::path(SLOTGAME_ASSET_DIR) / "png"))
        GTEST_SKIP() << "the art is not baked into " << SLOTGAME_ASSET_DIR;
    // In a process of its own: the game's statics (its data, the ad settings the scripts switch
    // off) must not carry over into the tests that run after it.
    EXPECT_EXIT(
        {
            Log::SetEcho(false);
            const std::string failures = CompareDocsScreenshots();
            std::fputs(failures.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(failures.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Blender, RunsCoverEveryVisiblePixelOnceAndCopyOnlyOpaqueOnes) {
    // A row of every kind: clear edges, a short opaque stretch (blended with its neighbours),
    // a long opaque one (copied), a short clear gap, translucent pixels.
    struct Case {
        const char* name;
        std::vector<uint32_t> row;
    };
    auto span = [](std::vector<uint32_t>& row, int n, uint32_t pixel) {
        row.insert(row.end(), size_t(n), pixel);
    };
    std::vector<Case> cases(3);
    cases[0].name = "mixed";
    span(cases[0].row, 3, 0);
    span(cases[0].row, 5, 0x80FF0000);
    span(cases[0].row, 4, 0xFF00FF00);
    span(cases[0].row, 5, 0x40000000);
    span(cases[0].row, 20, 0xFF123456);
    span(cases[0].row, 3, 0);
    span(cases[0].row, 6, 0x01FFFFFF);
    span(cases[0].row, 9, 0);
    cases[1].name = "all opaque";
    span(cases[1].row, 33, 0xFFABCDEF);
    cases[2].name = "all clear";
    span(cases[2].row, 12, 0);
    for (const Case& c : cases) {
        const int w = int(c.row.size());
        const BlendPicture p(c.row.data(), w, 1, w * 4);
        std::vector<int> covered(c.row.size());
        for (const auto& r : p.runs())
            for (int x = r.x; x < r.x + r.length; ++x) {
                ++covered[size_t(x)];
                if (r.opaque) {
                    EXPECT_EQ(c.row[size_t(x)] >> 24, 255u) << c.name << " x " << x;
                }
            }
        for (int x = 0; x < w; ++x) {
            const bool visible = (c.row[size_t(x)] >> 24) != 0;
            // Every visible pixel once; a clear one only inside a run of translucent ones.
            if (visible) {
                EXPECT_EQ(covered[size_t(x)], 1) << c.name << " x " << x;
            }
            EXPECT_LE(covered[size_t(x)], 1) << c.name << " x " << x;
        }
    }
    const BlendPicture opaque(cases[1].row.data(), 33, 1, 33 * 4);
    EXPECT_EQ(opaque.copiedPixels(), 33u);
    EXPECT_EQ(opaque.blendedPixels(), 0u);
}

TEST(Blender, BlendsEveryAlphaAsSdlDoesAndCopiesOpaquePixelsExactly) {
    // Every alpha over a few grounds, in one row of 23 pixels: 16 blended eight at a time (where
    // the processor can), four at a time, and three one by one (the row's tail).
    constexpr int kRow = 23;
    constexpr int kClear[] = {1, 9, 17, 21}; // one in each of those stretches
    auto isClear = [&](int i) {
        return std::find(std::begin(kClear), std::end(kClear), i) != std::end(kClear);
    };
    for (uint32_t ground : {0xFF000000u, 0xFFFFFFFFu, 0xFF2080C0u, 0xFFFE0103u}) {
        for (int a = 0; a < 256; ++a) {
            const uint32_t colour = (uint32_t(a) << 24) | 0x00F08010u;
            // A clear pixel between translucent ones is blended too: it must leave the ground.
            std::vector<uint32_t> src(kRow, colour), dst(kRow, ground);
            for (int i : kClear)
                src[size_t(i)] = 0;
            const BlendPicture p(src.data(), kRow, 1, kRow * 4);
            SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), kRow, 1, 32, kRow * 4,
                                                                     SDL_PIXELFORMAT_ARGB8888);
            p.Draw(canvas, {0, 0, kRow, 1}, 0, 0);
            SDL_FreeSurface(canvas);
            for (int i = 0; i < kRow; ++i) {
                const uint32_t got = dst[size_t(i)];
                const bool clear = a == 0 || isClear(i);
                if (clear || a == 255) {
                    EXPECT_EQ(got, clear ? ground : colour) << "alpha " << a << " pixel " << i;
                    continue;
                }
                for (int shift : {0, 8, 16}) {
                    const int s = int(colour >> shift) & 0xFF, d = int(ground >> shift) & 0xFF;
                    // What SDL 2's software blitter computes for a translucent pixel.
                    const int sdlValue = ((s * a) >> 8) + ((d * (255 - a)) >> 8);
                    EXPECT_EQ(int(got >> shift & 0xFF), sdlValue) << "alpha " << a << " pixel " << i;
                }
            }
        }
    }
}

TEST(Blender, FillsAColourOverTheCanvasExactlyAsSdlCopiesOrFillsIt) {
    // Every alpha and every ground value in each channel, under a few colours; SDL draws the
    // fill both ways it is drawn in a frame: a copy of an opaque colour with alpha mod (the
    // ready-made copy) and a blended rectangle (the first frame).
    constexpr int kW = 256, kH = 2;
    std::vector<uint32_t> ground(size_t(kW) * kH);
    for (int x = 0; x < kW; ++x)
        ground[size_t(x)] = ground[size_t(kW + x)] =
            0xFF000000u | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x * 7 & 0xFF);
    std::vector<uint32_t> sdlCopy(ground.size()), sdlFill(ground.size()), own(ground.size());
    auto surface = [](std::vector<uint32_t>& pixels) {
        return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kW * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    };
    SDL_Surface* copySurface = surface(sdlCopy);
    SDL_Surface* fillSurface = surface(sdlFill);
    SDL_Surface* ownSurface = surface(own);
    SDL_Renderer* copier = SDL_CreateSoftwareRenderer(copySurface);
    SDL_Renderer* filler = SDL_CreateSoftwareRenderer(fillSurface);
    SDL_Texture* colour =
        SDL_CreateTexture(copier, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    ASSERT_TRUE(copier && filler && colour) << SDL_GetError();
    int mismatches = 0;
    for (uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x10F080u, 0x7F8081u}) {
        const std::vector<uint32_t> opaque(ground.size(), 0xFF000000u | rgb);
        SDL_UpdateTexture(colour, nullptr, opaque.data(), kW * 4);
        SDL_SetTextureBlendMode(colour, SDL_BLENDMODE_BLEND);
        for (int a = 1; a < 255 && mismatches < 5; ++a) {
            sdlCopy = sdlFill = own = ground;
            SDL_SetTextureAlphaMod(colour, uint8_t(a));
            SDL_RenderCopy(copier, colour, nullptr, nullptr);
            SDL_RenderFlush(copier);
            SDL_SetRenderDrawBlendMode(filler, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(filler, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), uint8_t(a));
            SDL_RenderFillRect(filler, nullptr);
            SDL_RenderFlush(filler);
            BlendFill(ownSurface, {0, 0, kW, kH}, {-5, 0, kW + 10, kH}, rgb, a); // cut to the canvas
            for (size_t i = 0; i < own.size(); ++i) {
                // The frame's own alpha is never shown: SDL's fill lets it sink below 255.
                const uint32_t mine = own[i] & 0xFFFFFF, copied = sdlCopy[i] & 0xFFFFFF,
                               filled = sdlFill[i] & 0xFFFFFF;
                if (mine != copied || mine != filled) {
                    ADD_FAILURE() << std::hex << "colour " << rgb << " alpha " << std::dec << a << " over "
                                  << std::hex << ground[i] << ": " << mine << " here, " << copied
                                  << " by SDL's copy, " << filled << " by its fill";
                    if (++mismatches == 5) break;
                }
            }
        }
    }
    SDL_DestroyTexture(colour);
    SDL_DestroyRenderer(copier);
    SDL_DestroyRenderer(filler);
    for (SDL_Surface* s : {copySurface, fillSurface, ownSurface})
        SDL_FreeSurface(s);
}
