/*
 * Seeds the two random streams, both from one number for repeatable runs or each from its own
 * entropy draw.
 */
#include "app/Seeds.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include <random>

namespace {
uint64_t EntropySeed(std::random_device& device) {
    static_assert(sizeof(std::random_device::result_type) >= 4);
    // A device may return more than 32 bits a call, so each half is masked before joining.
    const uint64_t high = device() & 0xFFFFFFFFu;
    return high << 32 | (device() & 0xFFFFFFFFu);
}
} // namespace

StreamSeeds SeedRandomStreams(EngineContext& context, const Options& options) {
    if (options.seedGiven || (options.headless && options.record.empty())) {
        const uint64_t seed = options.seedGiven ? options.seed : 1;
        context.SeedAll(seed);
        // Read back from the streams, as SeedAll takes one number for both.
        return {context.outcome.seed(), context.cosmetic.seed()};
    }
    std::random_device device;
    const StreamSeeds seeds{EntropySeed(device), EntropySeed(device)};
    context.outcome.Seed(seeds.outcome);
    context.cosmetic.Seed(seeds.cosmetic);
    return seeds;
}
