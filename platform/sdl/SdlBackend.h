#pragma once
#include <cstdint>
#include <memory>
#include <string>

class Engine;
class IRenderer;

struct WindowOptions {
    std::string assetDir; // <assets>/png, <assets>/fonts, <assets>/audio
    int fps = 60;
    std::string title = "Golden Sevens";
    bool langFromSystem = true; // false when --lang was given
    int maxFrames = 0;          // stop after this many frames (tests, measurements); 0: until quit
    int width = 0, height = 0;  // window size; 0: about 90 % of the display's height
    bool steppedClock = false;  // frame n starts at n/fps s of engine time (a recorded session)
};

// Opens the window, builds the start-up scene and runs frames (60 a second) until the game
// quits or the window closes. With no display it prints what to do instead (xvfb-run, or the
// --headless options) and returns non-zero.
int RunWindowed(Engine& engine, const WindowOptions& options);

// Tells the player something the game cannot go on past (it cannot start, progress is lost) in
// the platform's message box, as well as in the log; where no box can be shown the log is all.
void ShowErrorBox(const std::string& title, const std::string& message);

// The headless screenshot path: SDL's software renderer on an offscreen 720 x 1280 surface.
class OffscreenRenderer {
  public:
    static std::unique_ptr<OffscreenRenderer> Create(const std::string& assetDir, std::string* error);
    virtual ~OffscreenRenderer() = default;
    virtual IRenderer& renderer() = 0;
    // Saves the last drawn frame; false (and a reason) on failure. The same frame gives the
    // same bytes.
    virtual bool SavePng(const std::string& path, std::string* error) = 0;
    // The frame's pixels as 0xAARRGGBB, row by row (720 x 1280).
    virtual uint32_t Pixel(int x, int y) const = 0;
};

// The system language from the OS's preferred locales, as a locale text ("zh-TW"), or "".
std::string SystemLocale();

// The settings store file in the user's data folder (SDL's pref path), or "" when there is none.
std::string DefaultStorePath();
