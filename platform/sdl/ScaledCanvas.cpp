#include "platform/sdl/ScaledCanvas.h"

namespace {
constexpr int kDesignW = 720, kDesignH = 1280;
} // namespace

ScaledCanvas* ScaledCanvas::Create(SDL_Renderer* window) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kDesignW, kDesignH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* canvas = new ScaledCanvas(window, surface, renderer);
    if (!canvas->frame_) {
        delete canvas;
        return nullptr;
    }
    return canvas;
}

ScaledCanvas::ScaledCanvas(SDL_Renderer* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : window_(window), surface_(surface), renderer_(renderer) {
    Reset();
}

ScaledCanvas::~ScaledCanvas() {
    if (frame_) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void ScaledCanvas::Reset() {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ =
        SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kDesignW, kDesignH);
    if (!frame_) return;
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
}

void ScaledCanvas::Show() {
    if (!frame_) return;
    SDL_UpdateTexture(frame_, nullptr, surface_->pixels, surface_->pitch);
    // The bars around the letterbox, when the window's shape is not the canvas's.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_, &w, &h);
    if (w * kDesignH != h * kDesignW) {
        SDL_SetRenderDrawColor(window_, 0, 0, 0, 255);
        SDL_RenderClear(window_);
    }
    SDL_RenderCopy(window_, frame_, nullptr, nullptr);
    SDL_RenderPresent(window_);
}
