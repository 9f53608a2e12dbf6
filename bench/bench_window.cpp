// The real window's cost a frame, screen by screen, as a player's machine without a GPU runs it:
// a headless script (stepped clock) brings the screen up, then the window opens and the game runs
// in real time at 60 frames a second (SDL's pacing), drawing between ticks as the game does, for a
// while: for the wheel and the reels, only while they turn. Prints one line of JSON:
//   drawn_per_second   frames drawn a second (a frame the same as the one shown is not drawn)
//   cpu_percent        the process's CPU (user + system) over the wall time, of one core
//   cpu_ms_per_frame   its CPU a frame; with --force every frame is drawn, even when the same as
//                      the last, so this is what a drawn frame costs
//   window             the window's size in pixels
// (cpu_ms_per_drawn_frame, the CPU over the frames drawn, means little where few are drawn: it is
// the idle loop's CPU shared among them.) Run it on a display, e.g. under xvfb-run:
//   bench_window --screen wheel --size 972x1728 [--seconds 3] [--force]
// Screens: loading lobby wheel slot slot_big_win double_up.
#include "bench/ScreenScript.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "bonus/LuckyBonusFlow.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/ScriptCommands.h"
#include "platform/sdl/SdlWindow.h"
#include "slot/Cs_Roll42.h"
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace {
// The wheel turns (not yet showing its prize).
bool WheelTurns(Engine& engine) {
    const std::string& state = engine.context().session.Get<Cs_LuckyBonusGame::ClassState>().Play_PA;
    return state == LuckyBonusFlow::Pa_Roll || state == LuckyBonusFlow::Pa_Roll_1;
}
// A reel strip runs.
bool ReelsRun(Engine& engine) {
    bool running = false;
    engine.scene().ForEachObject([&](GameObject& o) {
        if (const auto* roll = o.GetComponent<Cs_Roll42>(); roll && o.activeInHierarchy())
            running = running || roll->Roll_PA == "Roll_0" || roll->Roll_PA == "Roll_1";
    });
    return running;
}

struct WindowScreen {
    ScreenScript screen;
    bool (*busy)(Engine&) = nullptr; // only frames that start while this holds are counted
};

// Each stops where the screen is busiest: the wheel turning, the reels spinning under auto play,
// the big win counting up.
const WindowScreen kScreens[] = {
    {{"loading", ""}},
    {{"lobby", "wait-active GameLobby 10\nframes 2\n"}},
    {{"wheel", "wait-active GameLobby 10\nwait-state Cs_LuckyBonusGame.Play_PA \"Pa_Play\" 1\nrng 5\n"
               "click MyBTN_Spin\nframes 2\n"},
     WheelTurns},
    {{"slot", "show-slot\nframes 2\nclick MyBTN_AutoSpin\nframes 10\n"}, ReelsRun},
    {{"slot_big_win", "show-slot\nframes 2\nrng 0 50 3\nclick MyBTN_Spin\n"
                      "wait-state Cs_PlayV42.Play_PA \"PA_Compare\" 10\nframes 2\n"}},
    {{"double_up", "rng 35 17 50 42 12\nshow-compare 1200\nframes 2\nclick BTN_Compare\nframes 1\n"
                   "click BTN_Big\nframes 2\n"}},
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    std::string screenName = "wheel";
    int width = 972, height = 1728;
    double seconds = 2;
    bool force = false;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--force")) force = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--force")) {
            --i; // a flag alone
            continue;
        }
        if (!std::strcmp(argv[i], "--screen"))
            screenName = argv[i + 1];
        else if (!std::strcmp(argv[i], "--size"))
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[i + 1]);
    }
    const WindowScreen* shown = nullptr;
    for (const auto& s : kScreens)
        if (screenName == s.screen.name) shown = &s;
    const ScreenScript* screen = shown ? &shown->screen : nullptr;
    if (!screen) {
        std::fprintf(stderr, "bench_window: no screen \"%s\"\n", screenName.c_str());
        return 2;
    }
    Log::SetEcho(false);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    HeadlessServices services;
    Engine engine(services.Services());
    if (const std::string error = BringUpScreen(engine, screen->script); !error.empty()) {
        std::fprintf(stderr, "bench_window: the script stopped: %s\n", error.c_str());
        return 1;
    }
    WindowOptions w;
    w.assetDir = SLOTGAME_ASSET_DIR;
    w.width = width;
    w.height = height;
    std::string error;
    auto window = SdlWindow::Open(w, &error);
    if (!window) {
        std::fprintf(stderr, "bench_window: no window: %s\n", error.c_str());
        return 3;
    }
    engine.SetRenderer(&window->renderer());
    engine.drawBetweenTicks = true; // as the game's window on its real clock
    FramePacer pacer(60);
    const double frequency = double(SDL_GetPerformanceFrequency());
    // A few frames first: the pictures load and the ready-made copies are made.
    Uint64 last = SDL_GetPerformanceCounter();
    auto frame = [&] {
        const Uint64 now = SDL_GetPerformanceCounter();
        window->PumpEvents(engine);
        if (force) window->renderer().Invalidate();
        engine.Step(double(now - last) / frequency);
        last = now;
        pacer.Wait();
    };
    for (int i = 0; i < 10; ++i)
        frame();
    // Counted: the frames that start while the screen is busy (its motion runs), within `seconds`.
    const Uint64 start = SDL_GetPerformanceCounter();
    int frames = 0, drawn = 0;
    double cpu = 0, wall = 0;
    while (double(SDL_GetPerformanceCounter() - start) / frequency < seconds) {
        const bool counted = !shown->busy || shown->busy(engine);
        const int skipped = window->renderer().framesSkipped();
        const double cpu0 = CpuSeconds();
        const Uint64 t0 = SDL_GetPerformanceCounter();
        frame();
        if (!counted) continue;
        cpu += CpuSeconds() - cpu0;
        wall += double(SDL_GetPerformanceCounter() - t0) / frequency;
        ++frames;
        drawn += window->renderer().framesSkipped() == skipped ? 1 : 0;
    }
    int ow = 0, oh = 0;
    SDL_GetWindowSize(window->sdlWindow(), &ow, &oh);
    wall = std::max(wall, 1e-9);
    std::printf("{\"screen\": \"%s\", \"window\": \"%dx%d\", \"forced\": %s, \"frames\": %d, \"drawn\": %d, "
                "\"seconds\": %.2f, \"drawn_per_second\": %.1f, \"cpu_ms_per_frame\": %.2f, "
                "\"cpu_ms_per_drawn_frame\": %.2f, \"cpu_percent\": %.1f}\n",
                screen->name, ow, oh, force ? "true" : "false", frames, drawn, wall, drawn / wall,
                frames > 0 ? cpu / frames * 1e3 : 0.0, drawn > 0 ? cpu / drawn * 1e3 : 0.0, cpu / wall * 100);
    engine.scene().DestroyAll();
    engine.SetRenderer(nullptr);
    return 0;
}
