/*
 * Lets the old static names work on whichever engine context is current. Each call looks up the
 * running engine and, when there is none, uses a context kept for the life of the process.
 * ForNewEngine and CarryIn pass what that context holds to an engine, and CarryOut copies the
 * engine's values back. A value carried one way must be carried the other too, or it is lost
 * between engines.
 */
#include "platform/OldServices.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace oldservices {
namespace {
// What the old names set while no engine runs.
struct Between {
    // Declared before the context, which is built from their addresses: members are made in this
    // order and destroyed in reverse, so the backends outlive it.
    MemoryStore fallbackStore, detachedStore;
    SilentAudio silentAudio;
    HeadlessDevice headless;
    FrameClock lastClock;
    EngineContext context{Services()};

    EngineServices Services() {
        EngineServices s;
        s.store = &fallbackStore;
        s.audio = &silentAudio;
        s.device = &headless;
        return s;
    }
    Between() {
        // Fixed seeds, so draws made before any SeedAll are the same in each run.
        context.outcome.Seed(0x5107);
        context.cosmetic.Seed(0xC0FFEE);
    }
};
Between& B() {
    static Between b;
    return b;
}
// The running engine's context, or the one kept between engines.
EngineContext& Now() {
    if (Engine* e = Engine::Running()) return e->context();
    B().context.clock.time = Time::time;  // the stepped UTC clock follows the last engine's clock
    return B().context;
}
} // namespace

EngineServices ForNewEngine() {
    EngineServices s;
    // Taken from the kept context, not from fallbackStore, so a store chosen earlier through
    // PlayerPrefs::Use reaches the next engine.
    s.store = &B().context.prefs.Backend();
    s.audio = &B().context.audio.Backend();
    s.device = &B().headless;
    return s;
}
void CarryIn(EngineContext& c) {
    c.audio.SetPause(B().context.audio.pause());
    c.device.state() = B().context.device.state();
    c.utc.state() = B().context.utc.state();
    // Copies the whole stream, its position and any queued values included, so draws go on where
    // they stopped instead of starting again from the seed.
    c.outcome = B().context.outcome;
    c.cosmetic = B().context.cosmetic;
}
void CarryOut(EngineContext& c) {
    B().context.audio.KeepPause(c.audio.pause());
    B().context.device.state() = c.device.state();
    B().context.utc.state() = c.utc.state();
    B().context.outcome = c.outcome;
    B().context.cosmetic = c.cosmetic;
}
void MirrorClock(const FrameClock& clock) {
    Time::deltaTime = clock.deltaTime;
    Time::time = clock.time;
    Time::fixedDeltaTime = clock.fixedDeltaTime;
    // Counted up, not copied: a new engine's own count starts at 0 and would set this one back. It
    // therefore needs exactly one call a frame.
    ++Time::frameCount;
}
} // namespace oldservices

using oldservices::B;
using oldservices::Now;

void PlayerPrefs::Use(ISettingsStore* store) {
    // Null selects an in-memory store separate from fallbackStore, so values written to the one do
    // not show up in the other.
    ISettingsStore& s = store ? *store : B().detachedStore;
    // Set on the kept context as well as the current one, so the choice outlasts the running
    // engine. With no engine running, both lines reach the same context.
    B().context.prefs.Use(s);
    Now().prefs.Use(s);
}
ISettingsStore& PlayerPrefs::Backend() { return Now().prefs.Backend(); }
bool PlayerPrefs::HasKey(const std::string& key) { return Now().prefs.HasKey(key); }
int32_t PlayerPrefs::GetInt(const std::string& key) { return Now().prefs.GetInt(key); }
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Now().prefs.SetInt(key, value); }
std::string PlayerPrefs::GetString(const std::string& key) { return Now().prefs.GetString(key); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Now().prefs.SetString(key, value); }
void PlayerPrefs::Save() { Now().prefs.Save(); }

void Audio::Use(IAudioBackend* backend) {
    // The backend must not be null, unlike in PlayerPrefs::Use and Device::UseBackend, which put a
    // built-in one in its place.
    B().context.audio.Use(*backend);
    Now().audio.Use(*backend);
}
IAudioBackend& Audio::Backend() { return Now().audio.Backend(); }
void AudioListener::SetPause(bool paused) { Now().audio.SetPause(paused); }
bool AudioListener::pause() { return Now().audio.pause(); }

SystemLanguage Device::systemLanguage() { return Now().device.systemLanguage(); }
void Device::SetSystemLanguage(SystemLanguage language) { Now().device.SetSystemLanguage(language); }
void Device::SetResolution(int width, int height, bool fullScreen) {
    Now().device.SetResolution(width, height, fullScreen);
}
void Device::SetSleepTimeout(int timeout) { Now().device.SetSleepTimeout(timeout); }
int Device::sleepTimeout() { return Now().device.sleepTimeout(); }
bool Device::OpenURL(const std::string& url) { return Now().device.OpenURL(url); }
void Device::Quit() { Now().device.Quit(); }
bool Device::quitRequested() { return Now().device.quitRequested(); }
int Device::AddAppStateListener(std::function<void(bool)> listener) {
    return Now().device.AddAppStateListener(std::move(listener));
}
void Device::RemoveAppStateListener(int id) { Now().device.RemoveAppStateListener(id); }
void Device::NotifyAppState(bool foreground) { Now().device.NotifyAppState(foreground); }
// Changes only the context current at the time of the call; the kept one is not updated alongside
// a running engine.
void Device::UseBackend(IDeviceBackend* backend) { Now().device.UseBackend(backend ? *backend : B().headless); }
int Device::requestedWidth() { return Now().device.requestedWidth(); }
int Device::requestedHeight() { return Now().device.requestedHeight(); }
const std::string& Device::lastOpenedLink() { return Now().device.lastOpenedLink(); }

int64_t WallClock::UtcSeconds() { return Now().utc.UtcSeconds(); }
void WallClock::UseStepped(int64_t startUtcSeconds) { Now().utc.UseStepped(startUtcSeconds); }
void WallClock::UseReal() { Now().utc.UseReal(); }
void WallClock::Advance(int64_t seconds) { Now().utc.Advance(seconds); }

// The reference belongs to the current context. Fetch it again after an engine starts or goes,
// because the stream is copied, not shared.
RandomStream& Random::Outcome() { return Now().outcome; }
RandomStream& Random::Cosmetic() { return Now().cosmetic; }
void Random::SeedAll(uint64_t seed) { Now().SeedAll(seed); }
