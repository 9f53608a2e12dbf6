#pragma once
#include "platform/sdl/SoftwareBlend.h"
#include <SDL.h>
#include <cstdint>
#include <vector>

// A picture drawn turned by our own code straight onto the software canvas. SDL's software
// renderer turns a picture by making a surface of the picture, turning it into a second surface
// the size of the turned bounding box (every pixel sampled, even in its empty corners) and then
// blending that on: for the bonus wheel, three large allocations and two full passes a frame.
// Here each canvas row is sampled only over the span the picture covers and blended as it goes,
// with SDL's own fixed-point sampling and blend formula, so the pixels are the ones SDL draws.
class TurnedPicture {
  public:
    TurnedPicture() = default;
    // From w x h straight (not premultiplied) ARGB pixels, `pitch` bytes a row.
    TurnedPicture(const uint32_t* argb, int w, int h, int pitch);
    bool empty() const { return w_ == 0; }

    // Whether Draw takes this angle: SDL turns multiples of 90 degrees by another, exact path.
    static bool Turns(double degrees);
    // Draws it as SDL_RenderCopyEx draws a w x h picture whose unturned top-left corner is at
    // (left, top), turned `degrees` clockwise about its centre, blended, inside `clip`. Drawn at
    // the same angle twice running (a wheel at rest), the turned picture is kept for our blender.
    void Draw(SDL_Surface* canvas, const SDL_Rect& clip, int left, int top, double degrees);
    bool keepsStill() const { return !still_.empty(); }

  private:
    SDL_Rect Box(double degrees) const; // the turned picture's box, from the unturned corner
    void Sample(SDL_Surface* canvas, const SDL_Rect& clip, int left, int top, double degrees) const;

    int w_ = 0, h_ = 0;
    std::vector<uint32_t> pixels_;
    double reach_ = 0;       // nothing shows farther than this from the centre
    double lastDegrees_ = 0; // 0: never drawn turned (0 is drawn unturned)
    BlendPicture still_;     // turned by lastDegrees_, once drawn so twice running
    SDL_Rect stillBox_{0, 0, 0, 0};
};
