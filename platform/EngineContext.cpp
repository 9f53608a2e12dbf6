#include "platform/EngineContext.h"
#include "platform/Engine.h"
#include "platform/StateWriter.h"
#include <stdexcept>
#include <string>

namespace {
// The store the running engine was given, under the name game code knows it by (none between
// engines).
const bool registered = [] {
    StateRegistry::Add([](EngineContext& context, StateWriter& w) {
        w.Begin("PlayerPrefs");
        context.prefs.Backend().WriteState(w);
        // The seeds the streams were last given, as a recording writes them.
        w.Begin("Random");
        w.Raw("outcomeSeed", std::to_string(context.outcome.seed()));
        w.Raw("cosmeticSeed", std::to_string(context.cosmetic.seed()));
    });
    return true;
}();

const EngineServices& Checked(const EngineServices& s) {
    std::string missing;
    if (!s.store) missing += " store";
    if (!s.audio) missing += " audio";
    if (!s.device) missing += " device";
    if (!s.adNetworks) missing += " ad-networks";
    if (!missing.empty()) throw std::invalid_argument("engine started without:" + missing);
    return s;
}
} // namespace

EngineContext::EngineContext(const EngineServices& services)
    : prefs(*Checked(services).store), audio(*services.audio), device(*services.device),
      adNetworks(*services.adNetworks) {
    SeedAll(services.seed);
    device.SetSystemLanguage(services.language);
    if (services.steppedUtcStart) utc.UseStepped(*services.steppedUtcStart);
}

void EngineContext::SeedAll(uint64_t seed) {
    outcome.Seed(seed);
    cosmetic.Seed(seed ^ 0xA5A5A5A5DEADBEEFull);
}
