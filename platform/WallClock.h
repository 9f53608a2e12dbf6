#pragma once
#include <cstdint>

// Real (UTC) time, the one place the game may read it (the app-open ad's freshness rule).
// Headless runs use a stepped clock that follows engine time from a fixed start, so replays
// are exact; tests and scripts can move it.
struct WallClock {
    static int64_t UtcSeconds();
    static void UseStepped(int64_t startUtcSeconds);  // then follows Time::time
    static void UseReal();
    static void Advance(int64_t seconds);             // adds an offset (either mode)
};
