#pragma once
// Temporary, while callers move from the old static names (PlayerPrefs::, Audio::, Device::,
// WallClock::, Random::, Time::) to their engine's context: what those names set between engines,
// handed to the next engine made without services, and taken back when it goes, so the old
// callers see the same values across engines as before.
struct EngineServices;
class EngineContext;
struct FrameClock;

namespace oldservices {
EngineServices ForNewEngine();
void CarryIn(EngineContext& context);
void CarryOut(EngineContext& context);
// Keeps Time:: in step with the running engine's clock.
void MirrorClock(const FrameClock& clock);
} // namespace oldservices
