#pragma once
#include <memory>
#include <string>

class Engine;
class IRenderer;

struct WindowOptions {
    std::string assetDir;   // <assets>/png, <assets>/fonts, <assets>/audio
    int fps = 60;
    std::string title = "Golden Sevens";
    bool langFromSystem = true;  // false when --lang was given
};

// Opens the window and runs frames until the game quits. With no display it prints what to do
// instead (xvfb-run, or the --headless options) and returns non-zero.
int RunWindowed(Engine& engine, const WindowOptions& options);

// The headless screenshot path: SDL's software renderer on an offscreen 720 x 1280 surface.
class OffscreenRenderer {
public:
    static std::unique_ptr<OffscreenRenderer> Create(const std::string& assetDir, std::string* error);
    virtual ~OffscreenRenderer() = default;
    virtual IRenderer& renderer() = 0;
    // Saves the last drawn frame; false (and a reason) on failure.
    virtual bool SavePng(const std::string& path, std::string* error) = 0;
};

// The system language from the OS's preferred locales, as a locale text ("zh-TW"), or "".
std::string SystemLocale();

// The settings store file in the user's data folder (SDL's pref path), or "" when there is none.
std::string DefaultStorePath();
