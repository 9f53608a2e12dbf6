/*
 * Gives the time in whole UTC seconds, from the system clock or from a fixed start plus engine
 * time.
 */
#include "platform/WallClock.h"
#include "platform/FrameClock.h"
#include <chrono>

int64_t UtcClock::UtcSeconds() const {
    // The cast drops the fraction: start 100, engine time 2.9 and offset 10 give 112.
    if (state_.stepped) return state_.start + static_cast<int64_t>(clock_.time) + state_.offset;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + state_.offset;
}
void UtcClock::UseStepped(int64_t startUtcSeconds) {
    state_.stepped = true;
    state_.start = startUtcSeconds;
}
