// Placeholder until the SDL2 backend lands: no window, no screenshots.
#include "platform/sdl/SdlBackend.h"
#include <cstdio>

int RunWindowed(Engine&, const WindowOptions&) {
    std::fprintf(stderr, "slotgame: the window is not available in this build; run with "
                         "--headless --script FILE\n");
    return 2;
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(const std::string&, std::string* error) {
    if (error) *error = "screenshots are not available in this build";
    return nullptr;
}

std::string SystemLocale() { return ""; }

std::string DefaultStorePath() { return ""; }
