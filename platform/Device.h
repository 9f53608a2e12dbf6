#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

// The engine's language values (the numbering game code compares against).
enum class SystemLanguage : int {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Japanese = 22,
    Korean = 23,
    Spanish = 34,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// What the backend does for the device calls (the window, the OS).
class IDeviceBackend {
  public:
    virtual ~IDeviceBackend() = default;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual void SetSleepTimeout(int timeout) = 0;
    virtual void OpenLink(const std::string& url) = 0;
    virtual void Quit() = 0;
};

// No window and no OS to ask: the headless runs and the tests.
class HeadlessDevice : public IDeviceBackend {
  public:
    void SetResolution(int, int, bool) override {}
    void SetSleepTimeout(int) override {}
    void OpenLink(const std::string&) override {}
    void Quit() override {}
};

// An engine's device: the language, the requests the game made of the window and the OS, and
// the app-state listeners, over the backend it was given.
class DeviceSystem {
  public:
    static constexpr int NeverSleep = -1;

    explicit DeviceSystem(IDeviceBackend& backend) { state_.backend = &backend; }

    SystemLanguage systemLanguage() const { return state_.language; }
    void SetSystemLanguage(SystemLanguage language) { state_.language = language; }
    // "zh-TW", "zh_TW.UTF-8", "zh-Hant-HK", "en-US", ... -> the engine's language value.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    void SetResolution(int width, int height, bool fullScreen);
    void SetSleepTimeout(int timeout);
    int sleepTimeout() const { return state_.sleepTimeout; }
    // Opens http and https links only; anything else is refused and logged. True when opened.
    bool OpenURL(const std::string& url);
    void Quit();
    bool quitRequested() const { return state_.quit; }

    // Background (false) / foreground (true) notifications from the OS.
    int AddAppStateListener(std::function<void(bool foreground)> listener);
    void RemoveAppStateListener(int id) { state_.listeners.erase(id); }
    void NotifyAppState(bool foreground);

    IDeviceBackend& Backend() const { return *state_.backend; }
    void UseBackend(IDeviceBackend& backend) { state_.backend = &backend; }
    // The last requests, for tests and the headless run.
    int requestedWidth() const { return state_.width; }
    int requestedHeight() const { return state_.height; }
    const std::string& lastOpenedLink() const { return state_.lastLink; }

  private:
    struct State {
        SystemLanguage language = SystemLanguage::English;
        int sleepTimeout = -2; // the OS default until the game asks
        int width = 0, height = 0;
        bool quit = false;
        std::string lastLink;
        IDeviceBackend* backend = nullptr;
        int nextListener = 1;
        std::map<int, std::function<void(bool)>> listeners;
    };
    State state_;
};
