#pragma once
// What one engine owns and its components reach through their scene.
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/EventQueue.h"
#include "platform/FrameClock.h"
#include "platform/GameSession.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "platform/WallClock.h"
#include <cstdint>
#include <optional>

namespace adnet {
struct Networks;
}

// What whoever starts an engine gives it. Every service is required: an engine without one does
// not start (there is no stand-in behind the game's back).
struct EngineServices {
    ISettingsStore* store = nullptr;
    IAudioBackend* audio = nullptr;
    IDeviceBackend* device = nullptr;
    adnet::Networks* adNetworks = nullptr; // the stand-in ad networks
    uint64_t seed = 1;
    SystemLanguage language = SystemLanguage::English;
    // A stepped wall clock that follows engine time from this UTC second (headless replays);
    // none: the real clock.
    std::optional<int64_t> steppedUtcStart;
};

// Everything one engine's components reach through their scene: what the engine owns (the clock,
// both random streams, the event queue, the state of its device and UTC clock), which goes with
// it, and the services it was given, which belong to whoever started it and outlive it.
class EngineContext {
  public:
    explicit EngineContext(const EngineServices& services);
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    FrameClock clock;
    // Outcome: everything that decides what the player wins (the spin, the wheel's prize, the
    // card shuffle). Cosmetic: everything that only looks (passing reel pictures, ad fill in
    // the stand-in networks), so animation never changes an outcome.
    RandomStream outcome;
    RandomStream cosmetic;
    EventQueue events{clock};
    Prefs prefs;
    AudioSystem audio;
    DeviceSystem device;
    UtcClock utc{clock};
    adnet::Networks& adNetworks;
    // The game's records for this engine (last, so they go before the services they use).
    GameSession session{*this};

    void SeedAll(uint64_t seed);
};
