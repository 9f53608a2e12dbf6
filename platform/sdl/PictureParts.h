#pragma once
#include <SDL.h>
#include <cstdint>
#include <vector>

// SDL's software renderer blends every pixel of a picture's box, however transparent, and
// blends even its fully opaque pixels one by one. A picture drawn 1:1 can instead be drawn by
// its parts: rectangles that hold its visible pixels, the opaque ones copied without blending.
// Each pixel then lands exactly as it would have with the whole picture blended.
struct PicturePart {
    SDL_Rect rect;
    bool opaque; // every pixel in it has alpha 255
};

// The parts of a w x h ARGB picture (`pitch` bytes a row); empty when drawing it whole costs
// about as much.
std::vector<PicturePart> PartsOf(const uint32_t* pixels, int w, int h, int pitch);

// The largest rectangle made of opaque parts stacked band on band; w = 0 when there is none.
SDL_Rect OpaqueCore(const std::vector<PicturePart>& parts);
