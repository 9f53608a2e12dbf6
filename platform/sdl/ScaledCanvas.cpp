/*
 * Keeps a 720 x 1280 software canvas and brings each finished frame to the window by one of two
 * routes. When the window surface has a matching pixel layout and can be locked, Show finds the
 * span of changed rows against a saved copy of the last frame, and writes and sends just those.
 * Otherwise the whole canvas goes through a streaming texture. Reset drops both the texture and
 * the saved copy, which makes the next direct frame a whole one.
 */
#include "platform/sdl/ScaledCanvas.h"
#include "platform/sdl/Stretch.h"
#include <cmath>
#include <cstring>

namespace {
constexpr int kDesignW = 720, kDesignH = 1280;

// Where SDL's logical size puts the canvas in a w x h output (and so where it maps the mouse).
SDL_Rect Letterbox(int w, int h) {
    // The tighter side sets the scale and the other is centred: 720 x 1600 gives a box 1280 high
    // at y 160, 800 x 1280 one 720 wide at x 40.
    const float want = float(kDesignW) / kDesignH, real = float(w) / float(h);
    if (std::fabs(want - real) < 0.0001f) return {0, 0, w, h};
    if (want > real) {
        const int vh = int(std::floor(kDesignH * (float(w) / kDesignW)));
        return {0, (h - vh) / 2, w, vh};
    }
    const int vw = int(std::floor(kDesignW * (float(h) / kDesignH)));
    return {(w - vw) / 2, 0, vw, h};
}

// The window's own pixels when they are 32-bit with red, green, blue where the canvas has them.
bool SameLayout(const SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 && s->format->Gmask == 0xFF00 &&
           s->format->Bmask == 0xFF;
}
} // namespace

ScaledCanvas* ScaledCanvas::Create(SDL_Renderer* window) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kDesignW, kDesignH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The new object owns the surface and its renderer; the window's renderer stays the caller's
    // and must outlive it, since the texture belongs to that renderer.
    return new ScaledCanvas(window, surface, renderer);
}

ScaledCanvas::ScaledCanvas(SDL_Renderer* window, SDL_Surface* surface, SDL_Renderer* renderer)
    : window_(window), surface_(surface), renderer_(renderer) {}

ScaledCanvas::~ScaledCanvas() {
    if (frame_) SDL_DestroyTexture(frame_);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void ScaledCanvas::Reset() {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr; // made again when next needed
    shown_.reset();
}

bool ScaledCanvas::MakeTexture() {
    if (frame_) return true;
    frame_ =
        SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kDesignW, kDesignH);
    if (!frame_) return false;
    // The canvas replaces what is in the window; its alpha must not mix the two.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    return true;
}

void ScaledCanvas::Show(bool whole) {
    // Straight into the window's pixels (what SDL's software renderer presents), stretched once.
    SDL_Window* window = SDL_RenderGetWindow(window_);
    SDL_Surface* out = window ? SDL_GetWindowSurface(window) : nullptr;
    if (SameLayout(out) && SDL_LockSurface(out) == 0) {
        const SDL_Rect box = Letterbox(out->w, out->h);
        const auto* from = static_cast<const uint32_t*>(surface_->pixels);
        const int canvasPitch = surface_->pitch / 4;
        // The rows that differ from what the window shows: a wheel turning changes its own.
        const size_t rowBytes = size_t{kDesignW} * 4;
        // Settled before the buffer is allocated, because its fresh contents mean nothing yet. The
        // first two frames therefore go out whole, and the third is the first to be compared.
        whole = whole || !shown_;
        if (!shown_ && shownOnce_) shown_.reset(new uint32_t[size_t{kDesignW} * kDesignH]);
        shownOnce_ = true;
        auto differs = [&](int y) {
            return std::memcmp(from + ptrdiff_t(y) * canvasPitch, &shown_[size_t(y) * kDesignW], rowBytes) !=
                   0;
        };
        int first = 0, end = kDesignH;
        // Finds one span, not a list of rows: changes in rows 300 and 500 give 300 to 501, end
        // excluded, with the unchanged rows between. With no change, first and end both reach 1280
        // and the copy loops do nothing.
        if (!whole) {
            while (first < kDesignH && !differs(first))
                ++first;
            while (end > first && !differs(end - 1))
                --end;
        }
        for (int y = first; shown_ && y < end; ++y)
            std::memcpy(&shown_[size_t(y) * kDesignW], from + ptrdiff_t(y) * canvasPitch, rowBytes);
        auto* pixels = static_cast<uint8_t*>(out->pixels);
        const ptrdiff_t pitch = out->pitch;
        // The bars lie outside the canvas, so the row comparison never repaints them; they are
        // blackened on whole frames only.
        if (whole && (box.w != out->w || box.h != out->h))
            for (int y = 0; y < out->h; ++y)
                std::memset(pixels + y * pitch, 0, size_t(out->w) * 4);
        auto* to = reinterpret_cast<uint32_t*>(pixels + box.y * pitch) + box.x;
        // In canvas rows, which are also the box's rows at 1:1; the stretch reports its own range
        // instead.
        int written = first, writtenEnd = end;
        if (box.w == kDesignW && box.h == kDesignH) {
            for (int y = first; y < end; ++y)
                std::memcpy(reinterpret_cast<uint8_t*>(to) + y * pitch, from + ptrdiff_t(y) * canvasPitch,
                            rowBytes);
        } else {
            StretchBilinearRows(from, kDesignW, kDesignH, canvasPitch, to, box.w, box.h, pitch / 4, first,
                                end, &written, &writtenEnd);
        }
        SDL_UnlockSurface(out);
        if (whole) {
            SDL_RenderPresent(window_);
        } else if (writtenEnd > written) {
            // Written rows count from the top of the box: rows 300 to 501 in a box at y 160 become
            // a rectangle at y 460, 201 high.
            const SDL_Rect changed{0, box.y + written, out->w, writtenEnd - written};
            SDL_UpdateWindowSurfaceRects(window, &changed, 1);
        }
        return;
    }
    if (!MakeTexture()) return;
    SDL_UpdateTexture(frame_, nullptr, surface_->pixels, surface_->pitch);
    // The bars around the letterbox, when the window's shape is not the canvas's.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_, &w, &h);
    // Cross-multiplied in whole numbers, so the shapes are compared without rounding.
    if (w * kDesignH != h * kDesignW) {
        SDL_SetRenderDrawColor(window_, 0, 0, 0, 255);
        SDL_RenderClear(window_);
    }
    // With no target rectangle the copy fills the renderer's logical area, so SDL does the
    // letterboxing here.
    SDL_RenderCopy(window_, frame_, nullptr, nullptr);
    SDL_RenderPresent(window_);
}
