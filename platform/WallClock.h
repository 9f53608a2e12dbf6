#pragma once
#include <cstdint>

struct FrameClock;

// Real (UTC) time, the one place the game may read it (the app-open ad's freshness rule).
// Headless runs use a stepped clock that follows engine time from a fixed start, so replays
// are exact; tests and scripts can move it.
class UtcClock {
  public:
    explicit UtcClock(const FrameClock& clock) : clock_(clock) {}
    int64_t UtcSeconds() const;
    void UseStepped(int64_t startUtcSeconds); // then follows the engine clock
    void UseReal() { state_.stepped = false; }
    void Advance(int64_t seconds) { state_.offset += seconds; } // adds an offset (either mode)

  private:
    struct State {
        bool stepped = false;
        int64_t start = 0;
        int64_t offset = 0;
    };
    const FrameClock& clock_;
    State state_;
};
