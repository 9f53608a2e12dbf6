// The SDL backend's costs on the software renderer (the headless screenshot path; a window on a
// GPU is faster):
//   BM_RenderFrame_Idle      a full 720 x 1280 slot-machine frame, 60 pictures and 30 labels,
//                            nothing changing; text_renders_per_frame should be 0
//   BM_RenderFrame_CountUp   the same with one label counting up every frame
//   BM_Screen/<name>         a real screen of the game, brought up by a headless script: the
//                            lobby, the wheel turning and counting, the slot machine idle and on
//                            a big win, the double-up table
//   BM_RenderFrame_Unchanged the idle frame again, as the game shows it: the same as the one
//                            shown, so nothing is drawn
//   BM_StartToFirstFrame     window (SDL's dummy video driver), renderer, font, the loading screen's
//                            pictures and its first frame, from nothing
// Every timed frame is drawn in full (the renderer is told its output was lost), except in
// BM_RenderFrame_Unchanged.
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "bench/ScreenScript.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ScriptCommands.h"
#include "platform/Store.h"
#include "platform/WallClock.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <set>
#include <sstream>
#include <string>

namespace {
struct Counts {
    int pictures = 0, labels = 0;
    std::set<std::string> names; // distinct pictures
};

Image& Picture(GameObject& parent, const std::string& name, const std::string& picture, float x, float y,
               float w, float h, Counts& n) {
    ++n.pictures;
    n.names.insert(picture);
    return layout::AddImage(layout::Node(parent, name, x, y, w, h), picture);
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, int size, float x, float y,
            float w, float h, Counts& n) {
    ++n.labels;
    Text& t = layout::AddText(layout::Node(parent, name, x, y, w, h), text, size, {255, 236, 170, 255});
    t.outline = {20, 6, 24, 255};
    return t;
}

// A slot-machine screen as the game draws it: backdrop, jackpot plaques, nine masked reel cells
// with symbols and win frames, lines, buttons, icons and their labels.
Text* BuildSlotFrame(Scene& scene, Counts& n) {
    GameObject& root = scene.Add(layout::Screen("Slot"));
    ++n.pictures;
    n.names.insert("ui/bg_slot");
    layout::AddImage(root, "ui/bg_slot");
    const char* plaques[] = {"ui/jp_grand", "ui/jp_red7", "ui/jp_blue7", "ui/jp_fever"};
    for (int i = 0; i < 4; ++i) {
        const int row = i / 2;
        const float x = i % 2 ? 170 : -170, y = -560 + 100 * row;
        Picture(root, "Jp" + std::to_string(i), plaques[i], x, y, 330, 90, n);
        Label(root, "Txt_Jp" + std::to_string(i), "1,234,567", 34, x + 30, y + 10, 240, 50, n);
    }
    Picture(root, "ReelFrame", "slot/reel_frame", 0, -60, 636, 576, n);
    for (int c = 0; c < 9; ++c) {
        const int column = c % 3, row = c / 3;
        const float x = -190 + 190 * column, y = -230 + 170 * row;
        GameObject& cell = layout::Node(root, "Cell" + std::to_string(c), x, y, 180, 160);
        cell.AddComponent<Mask>();
        Picture(cell, "Bg", "slot/cell_bg", 0, 0, 180, 160, n);
        Picture(cell, "Sym", "symbols/sym_" + std::to_string(c) + (c % 4 == 0 ? "_lit" : ""), 0, 0, 160, 160,
                n);
        Picture(cell, "Win", "slot/cell_win", 0, 0, 180, 160, n);
    }
    Picture(root, "Line0", "slot/line_0", 0, -60, 564, 504, n);
    Picture(root, "Line6", "slot/line_6", 0, -60, 564, 504, n);
    const char* displays[] = {"Credit", "Bet", "Win"};
    for (int i = 0; i < 3; ++i) {
        Picture(root, std::string("Display") + displays[i], "ui/display", -240 + 240 * i, 300, 220, 64, n);
        Label(root, std::string("Tx_") + displays[i], displays[i], 22, -240 + 240 * i, 256, 200, 28, n);
    }
    Text* win = &Label(root, "Txt_WinScore", "0", 36, 240, 300, 200, 56, n);
    Label(root, "Txt_Credit", "10,000", 36, -240, 300, 200, 56, n);
    Label(root, "Txt_Bet", "80", 36, 0, 300, 200, 56, n);
    const char* wide[] = {"ui/btn_wide_gold", "ui/btn_wide_red", "ui/btn_wide_green", "ui/btn_wide_blue"};
    const char* words[] = {"SPIN", "AUTO", "BET+", "BET-", "SCORE", "DOUBLE", "MENU", "INFO"};
    for (int i = 0; i < 8; ++i) {
        const int column = i % 4, row = i / 4;
        const float x = -240 + 160 * column, y = 420 + 110 * row;
        Picture(root, std::string("Btn_") + words[i], i % 3 ? wide[i % 4] : "ui/btn_round_gold", x, y,
                i % 3 ? 150 : 96, 96, n);
        Label(root, std::string("Btn_") + words[i] + "_Text", words[i], 28, x, y, 140, 60, n);
    }
    Picture(root, "Coin", "ui/icon_coin", -330, 300, 60, 60, n);
    Picture(root, "Ticket", "ui/icon_ticket", 320, -460, 80, 54, n);
    Picture(root, "Sound", "ui/icon_sound_on", 320, 600, 70, 70, n);
    Picture(root, "Badge", "slot/free_badge", 0, 200, 320, 90, n);
    Label(root, "Txt_Free", "FREE 10", 32, 0, 200, 300, 60, n);
    Image& spinner = Picture(root, "Spinner", "ui/spinner", 300, 200, 100, 100, n);
    spinner.gameObject->transform.localRotation = 30;
    for (int i = 0; i < 9; ++i)
        Picture(root, "Sparkle" + std::to_string(i), "ui/sparkle", -300 + 75 * i, -400, 48, 48, n);
    Picture(root, "Shade", "ui/shade", 0, 620, 720, 40, n).color.a = 160;
    while (n.labels < 30)
        Label(root, "Tx_Info" + std::to_string(n.labels), "Line " + std::to_string(n.labels), 20, -200,
              -360 + 12 * n.labels, 200, 24, n);
    return win;
}

struct SoftwareFrame {
    SoftwareFrame() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<SdlRenderer>(sdl, SLOTGAME_ASSET_DIR, false);
        renderer->DrawDirectlyInto(surface);
    }
    ~SoftwareFrame() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<SdlRenderer> renderer;
};

// Draw the next frame in full even when it is the same as the last (a renderer that cannot
// tell always does).
template <class R> void ForgetShown(R& renderer) {
    if constexpr (requires { renderer.Invalidate(); }) renderer.Invalidate();
}

void RenderFrame(benchmark::State& state, bool countUp, bool redraw = true) {
    Log::SetEcho(false);
    Scene scene;
    Counts n;
    Text* win = BuildSlotFrame(scene, n);
    SoftwareFrame frame;
    for (int i = 0; i < 3; ++i)
        RenderScene(scene, *frame.renderer); // load pictures, render labels
    const long long rendersBefore = frame.renderer->textRendersTotal();
    long long frames = 0, credit = 0;
    for (auto _ : state) {
        if (countUp) win->SetText(std::to_string(credit += 40));
        if (redraw) ForgetShown(*frame.renderer);
        RenderScene(scene, *frame.renderer);
        ++frames;
    }
    state.counters["pictures"] = n.pictures;
    state.counters["labels"] = n.labels;
    state.counters["text_renders_per_frame"] =
        double(frame.renderer->textRendersTotal() - rendersBefore) / double(std::max(1LL, frames));
    state.counters["pictures_missing"] = double(n.names.size() - frame.renderer->loadedPictures());
}

void BM_RenderFrame_Idle(benchmark::State& state) {
    RenderFrame(state, false);
}
void BM_RenderFrame_CountUp(benchmark::State& state) {
    RenderFrame(state, true);
}
void BM_RenderFrame_Unchanged(benchmark::State& state) {
    RenderFrame(state, false, false);
}
BENCHMARK(BM_RenderFrame_Idle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame_CountUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame_Unchanged)->Unit(benchmark::kMicrosecond);

// The scripts stop on a frame worth timing; the ads stay away so the screen is the game's own.
const ScreenScript kScreens[] = {
    {"lobby", "wait-active GameLobby 10\nframes 2\n"},
    {"wheel", "wait-active GameLobby 10\nwait-state Cs_LuckyBonusGame.Play_PA \"Pa_Play\" 1\nrng 5\n"
              "click MyBTN_Spin\nframes 40\n"},
    {"wheel_count", "wait-active GameLobby 10\nwait-state Cs_LuckyBonusGame.Play_PA \"Pa_Play\" 1\nrng 5\n"
                    "click MyBTN_Spin\nwait-state Cs_LuckyBonusGame.Play_PA \"Pa_Add\" 8\nframes 30\n"},
    {"slot", "show-slot\nframes 2\n"},
    {"slot_big_win", "show-slot\nframes 2\nrng 0 50 3\nclick MyBTN_Spin\n"
                     "wait-state Cs_PlayV42.Play_PA \"PA_Compare\" 10\nframes 20\n"},
    {"double_up", "rng 35 17 50 42 12\nshow-compare 1200\nframes 2\nclick BTN_Compare\nframes 1\n"
                  "click BTN_Big\nframes 2\n"},
};

void BM_Screen(benchmark::State& state) {
    const ScreenScript& screen = kScreens[state.range(0)];
    state.SetLabel(screen.name);
    Log::SetEcho(false);
    HeadlessServices services; // seed 1, stepped UTC clock, English, silent: as a headless run
    {
        Engine engine(services.Services());
        if (const std::string error = BringUpScreen(engine, screen.script); !error.empty()) {
            state.SkipWithError(("the script stopped: " + error).c_str());
        } else {
            SoftwareFrame frame;
            for (int i = 0; i < 3; ++i)
                RenderScene(engine.scene(), *frame.renderer);
            for (auto _ : state) {
                ForgetShown(*frame.renderer);
                RenderScene(engine.scene(), *frame.renderer);
            }
        }
        engine.scene().DestroyAll();
    }
}
// Set up once per screen (fixed iterations), each on an engine and game session of its own;
// tools/figures still runs each screen in a process of its own (--benchmark_filter='BM_Screen/N/').
BENCHMARK(BM_Screen)
    ->DenseRange(0, int(std::size(kScreens)) - 1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrame(benchmark::State& state) {
    Log::SetEcho(false);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    for (auto _ : state) {
        HeadlessServices services;
        Engine engine(services.Services());
        WindowOptions o;
        o.assetDir = SLOTGAME_ASSET_DIR;
        o.width = 720;
        o.height = 1280;
        o.maxFrames = 1;
        if (RunWindowed(engine, o) != 0) state.SkipWithError("no window");
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

BENCHMARK_MAIN();
