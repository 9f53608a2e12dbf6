#include "platform/WallClock.h"
#include "platform/Time.h"
#include <chrono>

namespace {
bool gStepped = false;
int64_t gStart = 0;
int64_t gOffset = 0;
} // namespace

int64_t WallClock::UtcSeconds() {
    if (gStepped) return gStart + static_cast<int64_t>(Time::time) + gOffset;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + gOffset;
}
void WallClock::UseStepped(int64_t startUtcSeconds) {
    gStepped = true;
    gStart = startUtcSeconds;
}
void WallClock::UseReal() { gStepped = false; }
void WallClock::Advance(int64_t seconds) { gOffset += seconds; }
