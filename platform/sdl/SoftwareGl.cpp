// Apart from the rest of the backend: Xlib's headers define names (Mask, None) the engine uses.
#include "platform/sdl/SoftwareGl.h"
#include <cstdlib>
#if defined(__linux__) && !defined(__ANDROID__)
#include <SDL_syswm.h>
#include <dlfcn.h>
#endif

// True when the only GL behind the window is a software rasteriser (llvmpipe, softpipe), found
// without loading any GL driver (that alone takes longer than the whole start): an X server with
// no direct-rendering extension (Xvfb, a remote display) has no GPU driver to hand out, and
// LIBGL_ALWAYS_SOFTWARE asks Mesa for its rasteriser.
bool OnlySoftwareGl(SDL_Window* window, std::string& why) {
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0") {
        why = "LIBGL_ALWAYS_SOFTWARE is set";
        return true;
    }
#if defined(__linux__) && !defined(__ANDROID__) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL has loaded Xlib already; this only finds it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return false;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool software = false;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        software = !query(info.info.x11.display, "DRI3", &opcode, &event, &error) &&
                   !query(info.info.x11.display, "DRI2", &opcode, &event, &error);
    }
    dlclose(xlib);
    if (software) why = "the X server offers no direct rendering (no GPU driver, only Mesa's software GL)";
    return software;
#else
    (void)window, (void)why;
    return false;
#endif
}

// SDL's software renderer drawing into the window's own pixels rather than through a GL texture.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    const char* previous = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const std::string kept = previous ? previous : "";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, previous ? kept.c_str() : nullptr);
    return r;
}
