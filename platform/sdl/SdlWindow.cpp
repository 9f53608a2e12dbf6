#include "platform/sdl/SdlWindow.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScriptCommands.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SoftwareGl.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
constexpr int kDesignW = 720, kDesignH = 1280;
// Taken while the program's statics start up: the closest this file gets to the process start.
const auto kProgramStart = std::chrono::steady_clock::now();

#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool kPhone = true;
#else
constexpr bool kPhone = false;
#endif

// The window size that shows the whole portrait canvas in about 90 % of the display's height.
void FitToDisplay(int& w, int& h) {
    SDL_Rect usable{0, 0, kDesignW, kDesignH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, kDesignW, kDesignH};
    h = usable.h * 9 / 10;
    w = h * kDesignW / kDesignH;
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * kDesignH / kDesignW;
    }
}

Key KeyFor(SDL_Keycode k) {
    switch (k) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_b:
        return Key::B;
    case SDLK_d:
        return Key::D;
    case SDLK_s:
        return Key::S;
    default:
        return Key::None;
    }
}
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* error) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
#if defined(__linux__) && !defined(__ANDROID__)
    // A Linux desktop with neither an X nor a Wayland display has no screen to show; say so
    // before SDL's Wayland probe complains about the session. Under X alone, go straight to X.
    if (!std::getenv("SDL_VIDEODRIVER") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        const bool x = std::getenv("DISPLAY"), wayland = std::getenv("WAYLAND_DISPLAY");
        if (!x && !wayland) {
            if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return nullptr;
        }
        if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to its invisible drivers; a window nobody sees is no
    // window, unless someone asked for one of them on purpose (the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        if (error) *error = "no display (SDL found only its \"" + driver + "\" video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) FitToDisplay(w, h);
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (kPhone ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kDesignW / 4, kDesignH / 4);
    SDL_Renderer* r = nullptr;
    std::string why;
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && OnlySoftwareGl(window, why)) {
        // The GL renderer would run on the CPU, on some thirty threads, at over twice the cost of
        // SDL's own software renderer drawing straight into the window's pixels.
        Log::Info("window: " + why + "; drawing with SDL's software renderer");
        r = CreateSoftwareRenderer(window);
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = CreateSoftwareRenderer(window);
    if (!r) {
        if (error) *error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RenderSetLogicalSize(r, kDesignW, kDesignH);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    Log::Info("window: " + std::to_string(ow) + "x" + std::to_string(oh) + " pixels, renderer " + info.name +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync") +
              ((info.flags & SDL_RENDERER_SOFTWARE) ? ", drawn at 720x1280 and scaled once" : ""));
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, r, options));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const WindowOptions& options)
    : window_(window), sdlRenderer_(renderer), options_(options) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        canvas_.reset(ScaledCanvas::Create(renderer));
    if (canvas_) {
        renderer_ = std::make_unique<SdlRenderer>(canvas_->renderer(), options.assetDir, false);
        renderer_->DrawDirectlyInto(canvas_->surface());
        renderer_->ShowWith([this](bool whole) { canvas_->Show(whole); });
    } else {
        // A GPU draws every picture straight into the window, stretched as it goes.
        renderer_ = std::make_unique<SdlRenderer>(renderer, options.assetDir, true);
    }
}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    canvas_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::PumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e, engine);
    return !quit_;
}

void SdlWindow::Handle(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    // SDL has already mapped the mouse through the letterbox into design pixels; points in the
    // bars fall outside the canvas and so hit nothing.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break; // taps come as fingers
        if (e.type == SDL_MOUSEBUTTONDOWN)
            engine.PointerDown({float(e.button.x), float(e.button.y)});
        else
            engine.PointerUp({float(e.button.x), float(e.button.y)});
        break;
    // Fingers arrive normalised to the canvas, clamped to its edges: a touch on a bar lands
    // exactly on 0 or 1 and is treated as off the canvas.
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break; // the mouse, already handled
        const bool down = e.type == SDL_FINGERDOWN;
        if (down == fingerDown_ || (!down && e.tfinger.fingerId != finger_)) break;
        const float x = e.tfinger.x, y = e.tfinger.y;
        const bool onCanvas = x > 0 && x < 1 && y > 0 && y < 1;
        const Vec2 p = onCanvas ? Vec2{x * kDesignW, y * kDesignH} : Vec2{-1, -1};
        fingerDown_ = down;
        finger_ = e.tfinger.fingerId;
        if (down)
            engine.PointerDown(p);
        else
            engine.PointerUp(p);
        break;
    }
    case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const Key key = KeyFor(e.key.keysym.sym);
        if (key != Key::None) engine.PressKey(key);
        break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        SetForeground(false, engine);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetForeground(true, engine);
        break;
    case SDL_WINDOWEVENT:
        // Desktops send no app events: a minimised window is the app in the background.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetForeground(false, engine);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
            SetForeground(true, engine);
        // A frame the same as the last is not drawn again, unless the window lost what it showed.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            renderer_->Invalidate();
        break;
    case SDL_RENDER_DEVICE_RESET:
        Log::Info("window: the render device was reset; reloading pictures and labels");
        renderer_->DropTextures();
        if (canvas_) canvas_->Reset();
        break;
    case SDL_LOCALECHANGED:
        if (options_.langFromSystem) {
            const std::string locale = SystemLocale();
            engine.context().device.SetSystemLanguage(
                locale.empty() ? SystemLanguage::English : DeviceSystem::LanguageFromLocale(locale));
            Log::Info("window: system language now " + (locale.empty() ? std::string("unknown") : locale));
        }
        break;
    default:
        break;
    }
}

void SdlWindow::SetForeground(bool foreground, Engine& engine) {
    if (foreground == foreground_) return;
    foreground_ = foreground;
    // Silence at once (the OS may stop the app right after this event); back in front the
    // sound comes back only if the game itself has not muted it.
    if (audio_) audio_->SetPaused(!foreground || engine.context().audio.pause());
    engine.Post([&engine, foreground] { engine.context().device.NotifyAppState(foreground); });
}

void SdlWindow::SetResolution(int width, int height, bool fullScreen) {
    // The canvas is always the design size; a phone shows it full screen, a desktop keeps the
    // window the player sized and letterboxes into it.
    Log::Info("window: resolution " + std::to_string(width) + "x" + std::to_string(height) +
              (fullScreen ? " full screen" : "") + " requested");
    if (kPhone && fullScreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::SetSleepTimeout(int timeout) {
    if (timeout == DeviceSystem::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlWindow::OpenLink(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Error("Device: cannot open " + url + ": " + SDL_GetError());
}

void SdlWindow::Quit() {
    quit_ = true;
}

FramePacer::FramePacer(int fps) : period_(SDL_GetPerformanceFrequency() / Uint64(std::max(1, fps))) {}

void FramePacer::Wait() {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next_ == 0) next_ = now;
    next_ += period_;
    if (now >= next_) {
        if (now - next_ > 3 * period_) next_ = now; // a long stall: start counting afresh
        return;
    }
    // Sleep until just before the beat (the kernel wakes a sleeper within some tens of
    // microseconds) and spin only that last bit, so the frames keep the beat the animations count
    // on while an idle screen costs next to nothing.
    const Uint64 frequency = SDL_GetPerformanceFrequency(), spin = frequency / 4000; // 0.25 ms
    if (next_ - now > spin) {
        const auto us = std::chrono::microseconds((next_ - now - spin) * 1000000 / frequency);
        std::this_thread::sleep_for(us);
    }
    while (SDL_GetPerformanceCounter() < next_) {
    }
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
    std::string error;
    auto window = SdlWindow::Open(options, &error);
    if (!window) {
        std::fprintf(stderr,
                     "slotgame: cannot open a window: %s.\n"
                     "  With no display, run it on a virtual one:\n"
                     "    xvfb-run -s \"-screen 0 1080x1920x24\" slotgame\n"
                     "  or without a window, under a script on a stepped clock:\n"
                     "    slotgame --headless --script FILE [--store FILE] [--lang zh-TW|en-US]\n"
                     "             [--screenshot-every N --screenshot-dir DIR]\n",
                     error.c_str());
        return 3;
    }
    EngineContext& context = engine.context();
    IAudioBackend& previousAudio = context.audio.Backend();
    IDeviceBackend& previousDevice = context.device.Backend();
    SilentAudio silent;
    std::string audioError;
    auto mixer = SdlMixerAudio::Open(options.assetDir, &audioError);
    if (mixer) {
        context.audio.Use(*mixer);
    } else {
        Log::Info("audio: no sound device (" + audioError + "); playing silently");
        context.audio.Use(silent);
    }
    window->UseAudio(&context.audio.Backend());
    context.device.UseBackend(*window);
    engine.SetRenderer(&window->renderer());

    StartupScene::Build();
    // On the real clock the frames (60 a second) outrun the fixed tick (50): each shows the tick's
    // motion at its own moment. A stepped clock replays exactly what a headless run draws.
    const bool drewBetweenTicks = engine.drawBetweenTicks;
    engine.drawBetweenTicks = !options.steppedClock;
    FramePacer pacer(options.fps);
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    for (int frames = 0; window->PumpEvents(engine) && !context.device.quitRequested();) {
        engine.Frame(options.steppedClock ? SteppedFrameTime(frames, options.fps)
                                          : double(SDL_GetPerformanceCounter() - start) / frequency);
        if (++frames == 1) {
            const auto ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart);
            Log::Info("window: first frame drawn " + std::to_string(int(ms.count())) + " ms after start");
        }
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        pacer.Wait();
    }

    if (const std::string unsaved = engine.SaveBeforeLeaving(); !unsaved.empty())
        ShowErrorBox(options.title, "Your latest progress could not be saved:\n" + unsaved);
    engine.scene().DestroyAll(); // the screens stop their sounds while the mixer is still open
    engine.SetRenderer(nullptr);
    engine.drawBetweenTicks = drewBetweenTicks;
    context.device.UseBackend(previousDevice);
    context.audio.Use(previousAudio);
    return 0;
}
