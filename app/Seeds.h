#pragma once
#include "app/Options.h"
#include <cstdint>

class EngineContext;

struct StreamSeeds {
    uint64_t outcome = 0;
    uint64_t cosmetic = 0;
};

// Seeds the outcome and cosmetic streams. A given --seed replays exactly, and a headless run
// without one replays seed 1. A windowed run without one, and any recorded run without one,
// seeds each stream on its own from the system's entropy: the cosmetic stream shows on screen,
// so nothing learnt from it may tell the outcome stream; the recording writes both seeds.
// Returns the seeds the two streams were given.
StreamSeeds SeedRandomStreams(EngineContext& context, const Options& options);
