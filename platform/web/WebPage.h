#pragma once
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include <string>

class Engine;

// The page as the game's device: taps, keys and the page's visibility handed to the engine, and
// the device calls done with what a browser allows.
class WebPage : public IDeviceBackend {
  public:
    explicit WebPage(IAudioBackend& audio) : audio_(audio) {}
    // The engine the page hands its input and notifications to (it is given the page as its
    // device, so it comes after it).
    void Attach(Engine& engine) { engine_ = &engine; }

    // From the page's listeners; points are design coordinates (off the canvas: outside it).
    void Pointer(bool down, Vec2 p);
    void KeyDown(Key key);
    // Page hidden / shown: the app's background / foreground.
    void Visible(bool visible);
    bool foreground() const { return foreground_; }

    void SetResolution(int width, int height, bool fullScreen) override;
    void SetSleepTimeout(int timeout) override;
    void OpenLink(const std::string& url) override;
    void Quit() override;

    // The browser's preferred language as a locale text ("zh-TW"), or "".
    static std::string Locale();

  private:
    Engine* engine_ = nullptr;
    IAudioBackend& audio_;
    bool foreground_ = true;
};
