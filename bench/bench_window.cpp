// The real window's cost a frame, screen by screen, as a player's machine without a GPU runs it:
// a headless script (stepped clock) brings the screen up, then the window opens and the game runs
// in real time at 60 frames a second (SDL's pacing) for a while. Prints one line of JSON:
//   cpu_ms_per_drawn_frame  the process's CPU (user + system) over the frames actually drawn
//   drawn_per_second        frames drawn (not skipped as the same as the one shown) a second
//   renderer, window        which renderer SDL gave and the window's size in pixels
// Run it on a display, e.g. under xvfb-run:
//   bench_window --screen wheel --size 972x1728 [--seconds 2]
// Screens: loading lobby wheel slot slot_big_win double_up.
#include "bench/ScreenScript.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/ScriptCommands.h"
#include "platform/sdl/SdlWindow.h"
#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace {
// Each stops where the screen is busiest: the wheel turning, the reels spinning under auto play,
// the big win counting up.
const ScreenScript kScreens[] = {
    {"loading", ""},
    {"lobby", "wait-active GameLobby 10\nframes 2\n"},
    {"wheel", "wait-active GameLobby 10\nwait-state Cs_LuckyBonusGame.Play_PA \"Pa_Play\" 1\nrng 5\n"
              "click MyBTN_Spin\nframes 10\n"},
    {"slot", "show-slot\nframes 2\nclick MyBTN_AutoSpin\nframes 10\n"},
    {"slot_big_win", "show-slot\nframes 2\nrng 0 50 3\nclick MyBTN_Spin\n"
                     "wait-state Cs_PlayV42.Play_PA \"PA_Compare\" 10\nframes 2\n"},
    {"double_up", "rng 35 17 50 42 12\nshow-compare 1200\nframes 2\nclick BTN_Compare\nframes 1\n"
                  "click BTN_Big\nframes 2\n"},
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
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--screen"))
            screenName = argv[i + 1];
        else if (!std::strcmp(argv[i], "--size"))
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[i + 1]);
    }
    const ScreenScript* screen = nullptr;
    for (const auto& s : kScreens)
        if (screenName == s.name) screen = &s;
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
    FramePacer pacer(60);
    const double frequency = double(SDL_GetPerformanceFrequency());
    // A few frames first: the pictures load and the ready-made copies are made.
    Uint64 last = SDL_GetPerformanceCounter();
    auto frame = [&] {
        const Uint64 now = SDL_GetPerformanceCounter();
        window->PumpEvents(engine);
        engine.Step(double(now - last) / frequency);
        last = now;
        pacer.Wait();
    };
    for (int i = 0; i < 10; ++i)
        frame();
    const int skippedBefore = window->renderer().framesSkipped();
    const double cpuBefore = CpuSeconds();
    const Uint64 start = SDL_GetPerformanceCounter();
    int frames = 0;
    while (double(SDL_GetPerformanceCounter() - start) / frequency < seconds) {
        frame();
        ++frames;
    }
    const double wall = double(SDL_GetPerformanceCounter() - start) / frequency,
                 cpu = CpuSeconds() - cpuBefore;
    const int drawn = frames - (window->renderer().framesSkipped() - skippedBefore);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->renderer().sdl(), &info);
    int ow = 0, oh = 0;
    SDL_GetWindowSize(window->sdlWindow(), &ow, &oh);
    std::printf("{\"screen\": \"%s\", \"window\": \"%dx%d\", \"frames\": %d, \"drawn\": %d, "
                "\"drawn_per_second\": %.1f, \"cpu_ms_per_drawn_frame\": %.2f, \"cpu_percent\": %.1f}\n",
                screen->name, ow, oh, frames, drawn, drawn / wall, drawn > 0 ? cpu / drawn * 1e3 : 0.0,
                cpu / wall * 100);
    engine.scene().DestroyAll();
    engine.SetRenderer(nullptr);
    return 0;
}
