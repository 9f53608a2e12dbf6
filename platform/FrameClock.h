#pragma once
#include <cstdint>

// The engine clock. The engine sets it at the start of every frame; game code only reads it
// and never looks at wall time, so a stepped clock replays a session exactly.
struct FrameClock {
    double time = 0.0;      // seconds since start, at the start of this frame
    double deltaTime = 0.0; // seconds since the previous frame
    double fixedDeltaTime = 0.02;
    int64_t frameCount = 0; // frames begun so far
};

// The start of frame `index` (the first is 0) on a stepped clock of `fps` frames a second. The
// script driver and a recorded window both run on it: a timer that ends exactly on a frame
// (1.5 s is 90 frames) ends on the same frame in both only when both compute the same bits.
inline double SteppedFrameTime(int64_t index, int fps) {
    return double(index) * (1.0 / double(fps > 0 ? fps : 1));
}
