#pragma once
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/sdl/ScaledCanvas.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include <SDL.h>
#include <memory>
#include <string>

class Engine;

// The desktop or phone window: the 720 x 1280 canvas letterboxed into it, SDL's events turned
// into the engine's input and the device's notifications, and the device calls done with SDL.
class SdlWindow : public IDeviceBackend {
  public:
    // nullptr, and SDL's reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hands every pending SDL event on: taps and keys to `engine` in design coordinates, the
    // app's background/foreground to the device notifier (at the engine's next frame) and to
    // the audio pause. False once the window is closed.
    bool PumpEvents(Engine& engine);

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    // Drawn at the design size and stretched to the window once (SDL's software renderer).
    bool scalesOnce() const { return canvas_ != nullptr; }
    bool foreground() const { return foreground_; }
    // The sounds to pause while the app is in the background (none: nothing to pause).
    void UseAudio(IAudioBackend* audio) { audio_ = audio; }

    void SetResolution(int width, int height, bool fullScreen) override;
    void SetSleepTimeout(int timeout) override;
    void OpenLink(const std::string& url) override;
    void Quit() override;

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const WindowOptions& options);
    void Handle(const SDL_Event& e, Engine& engine);
    void SetForeground(bool foreground, Engine& engine);

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<ScaledCanvas> canvas_; // a software window: the frame drawn 1:1, scaled once
    std::unique_ptr<SdlRenderer> renderer_;
    WindowOptions options_;
    IAudioBackend* audio_ = nullptr;
    bool foreground_ = true;
    bool quit_ = false;
    SDL_FingerID finger_ = 0; // the finger that taps; others are ignored while it is down
    bool fingerDown_ = false;
};

// Keeps the loop at `fps` when the display's vsync is faster, or missing (a virtual display).
class FramePacer {
  public:
    explicit FramePacer(int fps);
    void Wait();

  private:
    Uint64 period_, next_ = 0;
};
