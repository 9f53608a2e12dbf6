// The headless screenshots, the system language and the store's place: the backend calls that
// need no window.
#include "platform/sdl/SdlBackend.h"
#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include <SDL.h>
#include <SDL_image.h>

namespace {
constexpr int kDesignW = 720, kDesignH = 1280;

// SDL's software renderer drawing into a plain surface: no display, no GPU, and the same frame
// gives the same pixels on every machine.
class SurfaceRenderer : public OffscreenRenderer {
  public:
    SurfaceRenderer(SDL_Surface* surface, SDL_Renderer* renderer, const std::string& assetDir)
        : surface_(surface), sdl_(renderer), renderer_(renderer, assetDir, false) {
        renderer_.DrawDirectlyInto(surface);
    }
    ~SurfaceRenderer() override {
        renderer_.DropTextures();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    IRenderer& renderer() override { return renderer_; }

    bool SavePng(const std::string& path, std::string* error) override {
        // Opaque RGB: the frame has no use for an alpha channel, and the file is smaller.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
        const bool ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
        if (!ok && error) *error = "cannot write " + path + ": " + SDL_GetError();
        SDL_FreeSurface(rgb);
        return ok;
    }

    uint32_t Pixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                               ptrdiff_t(y) * surface_->pitch)[x];
    }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    SdlRenderer renderer_;
};
} // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(const std::string& assetDir,
                                                             std::string* error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kDesignW, kDesignH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (error) *error = std::string("no software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SurfaceRenderer>(surface, renderer, assetDir);
}

std::string SystemLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string locale;
    if (locales[0].language) {
        locale = locales[0].language;
        if (locales[0].country) locale += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    return locale;
}

std::string DefaultStorePath() {
    // Never rename these two: they name the folder that holds every player's credit.
    char* folder = SDL_GetPrefPath("GoldenSevensStudio", "GoldenSevens");
    if (!folder) return "";
    std::string path = std::string(folder) + "settings.db";
    SDL_free(folder);
    return path;
}

void ShowErrorBox(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
        Log::Error("window: cannot show the message box (" + std::string(SDL_GetError()) + "): " + message);
}
