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
