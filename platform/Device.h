#pragma once
#include <functional>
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

struct Device {
    static constexpr int NeverSleep = -1;

    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    // "zh-TW", "zh_TW.UTF-8", "zh-Hant-HK", "en-US", ... -> the engine's language value.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    static void SetResolution(int width, int height, bool fullScreen);
    static void SetSleepTimeout(int timeout);
    static int sleepTimeout();
    // Opens http and https links only; anything else is refused and logged. True when opened.
    static bool OpenURL(const std::string& url);
    static void Quit();
    static bool quitRequested();

    // Background (false) / foreground (true) notifications from the OS.
    static int AddAppStateListener(std::function<void(bool foreground)> listener);
    static void RemoveAppStateListener(int id);
    static void NotifyAppState(bool foreground);

    static void UseBackend(IDeviceBackend* backend);
    // The last requests, for tests and the headless run.
    static int requestedWidth();
    static int requestedHeight();
    static const std::string& lastOpenedLink();
};
