/*
 * Holds the out-of-line parts of the random stream: seeding, the rare redraw and scripted draws.
 */
#include "platform/Random.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void RandomStream::Seed(uint64_t seed) {
    seed_ = seed;
    // Each call advances the local seed, so the four state words come from different inputs and
    // cannot all be zero, a state xoshiro never leaves.
    for (auto& s : s_)
        s = SplitMix(seed);
}

uint64_t RandomStream::Reject(uint64_t m, uint32_t span) {
    // This is 2^32 mod span: for span 6 it is 4, so low halves 0 to 3 are redrawn.
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (static_cast<uint32_t>(m) < threshold)
        m = (Next64() >> 32) * span;
    return m;
}

int32_t RandomStream::RangeScripted(int32_t min, int32_t max) {
    if (max <= min) return min;
    const int64_t v = queued_.front();
    queued_.pop_front();
    if (v >= min && v < max) return static_cast<int32_t>(v);
    if (queueError_.empty())
        queueError_ = "queued value " + std::to_string(v) + " is outside the draw's range [" +
                      std::to_string(min) + ", " + std::to_string(max) + ")";
    // Goes straight to the generator, because the stream's own Range would take the next queued
    // value. The rejected value is already used up.
    return Draws(*this).Range(min, max);
}
