#pragma once
#include <SDL.h>
#include <cstdint>
#include <memory>

// A window drawn by SDL's software renderer: the frame is drawn 1:1 at the 720 x 1280 design
// size into a canvas of its own (where our blender and SDL's fast copies work), and the finished
// frame is stretched into the window's letterbox in one pass. Drawn straight into a window of
// another size, every picture would go through SDL's bilinear stretch instead.
class ScaledCanvas {
  public:
    // nullptr when no canvas can be made for `window` (its logical size set).
    static ScaledCanvas* Create(SDL_Renderer* window);
    ~ScaledCanvas();
    ScaledCanvas(const ScaledCanvas&) = delete;
    ScaledCanvas& operator=(const ScaledCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; } // draws into the canvas
    SDL_Surface* surface() const { return surface_; }
    // Puts the finished canvas on the window and presents it: stretched straight into the
    // window's pixels, or (another pixel layout) through a texture and SDL's stretch. Only the
    // rows that changed since the last frame shown are stretched and sent, unless `whole` (the
    // window lost what it showed, or a benchmark times a whole frame).
    void Show(bool whole);
    // After a render-device reset the window's texture is gone: make it again.
    void Reset();

  private:
    ScaledCanvas(SDL_Renderer* window, SDL_Surface* surface, SDL_Renderer* renderer);
    bool MakeTexture(); // for a window whose pixels are laid out otherwise
    SDL_Renderer* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    SDL_Texture* frame_ = nullptr; // the canvas's pixels on the window's side, when needed
    // The canvas as last shown in the window (null: nothing to compare with; the next frame is
    // shown whole). Made from the second frame on, unzeroed (the frame then fills all of it):
    // 3.6 MB of fresh memory would hold the program's first frame back by a millisecond.
    std::unique_ptr<uint32_t[]> shown_;
    bool shownOnce_ = false;
};
