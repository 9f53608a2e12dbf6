#pragma once
#include "platform/EngineContext.h"
#include "platform/adnet/Networks.h"

// What an engine without a device runs on (tests, benchmarks): its own memory store, the silent
// audio, no window, stand-in ad networks at their play defaults, and a UTC clock stepped with
// engine time from a fixed start.
struct HeadlessServices {
    static constexpr int64_t kStartUtc = 1798761600; // 2027-01-01 00:00 UTC

    MemoryStore store;
    SilentAudio audio;
    HeadlessDevice device;
    adnet::Networks adNetworks;

    EngineServices Services(uint64_t seed = 1) {
        EngineServices s;
        s.store = &store;
        s.audio = &audio;
        s.device = &device;
        s.adNetworks = &adNetworks;
        s.seed = seed;
        s.steppedUtcStart = kStartUtc;
        return s;
    }
};
