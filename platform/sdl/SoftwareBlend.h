#pragma once
#include <SDL.h>
#include <cstdint>
#include <memory>
#include <vector>

// Our own 1:1 drawing onto the software canvas, for pictures drawn at their own size: SDL's
// software blitter blends one pixel at a time (even the opaque ones inside a translucent picture)
// and copies with stores that bypass the cache. A picture here is kept premultiplied, with each
// row cut into runs: opaque runs are copied with memcpy, translucent ones blended four pixels at
// a time, fully transparent ones skipped. The colours come out exactly as SDL's blitter makes them.
class BlendPicture {
  public:
    BlendPicture() = default;
    // From w x h ARGB pixels, `pitch` bytes a row; `premultiplied`: already as Premultiply
    // makes them (what BlendRow leaves on a clear ground).
    BlendPicture(const uint32_t* argb, int w, int h, int pitch, bool premultiplied = false);

    int w() const { return w_; }
    int h() const { return h_; }
    bool empty() const { return w_ == 0; }
    size_t copiedPixels() const;  // in opaque runs
    size_t blendedPixels() const; // in translucent runs

    // Draws the picture with its top-left corner at (left, top), inside `clip` (canvas pixels).
    void Draw(SDL_Surface* canvas, const SDL_Rect& clip, int left, int top) const;

    struct Run {
        uint16_t y, x, length;
        bool opaque;
    };
    const std::vector<Run>& runs() const { return runs_; }

  private:
    int w_ = 0, h_ = 0;
    std::unique_ptr<uint32_t[]> pixels_; // premultiplied; opaque pixels as they were
    std::vector<Run> runs_;              // row by row, left to right
};

// dst = premultiplied source over dst, n pixels (ARGB8888).
void BlendRow(uint32_t* dst, const uint32_t* premultiplied, int n);

// An opaque colour `rgb` laid over the canvas at `alpha` (1..254), on `area` inside `clip`
// (canvas pixels): a dimming veil over a whole screen. SDL's software renderer blends such a
// fill one pixel at a time, as s * a / 255 + d * (255 - a) / 255 a channel (each cut to a whole
// number); this computes exactly that, four pixels at a time.
void BlendFill(SDL_Surface* canvas, const SDL_Rect& clip, const SDL_Rect& area, uint32_t rgb, int alpha);

// A picture's pixels kept until it is drawn 1:1 a second time, and only then made into a
// BlendPicture: the first frame (the program's start) costs what it did, SDL drawing it.
class LazyBlend {
  public:
    // Takes `argb` (an ARGB8888 surface; nullptr: nothing to draw by our blender).
    void Keep(SDL_Surface* argb) { pending_.reset(argb); }
    // The picture for our blender, or nullptr this time.
    const BlendPicture* Get();

  private:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, FreeSurface> pending_;
    bool asked_ = false;
    BlendPicture picture_;
};
