#include "platform/Random.h"

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void RandomStream::Seed(uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t RandomStream::Next64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int32_t RandomStream::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    if (!queued_.empty()) {
        const int64_t v = queued_.front();
        queued_.pop_front();
        if (v >= min && v < max) return static_cast<int32_t>(v);
        if (queueError_.empty())
            queueError_ = "queued value " + std::to_string(v) + " is outside the draw's range [" +
                          std::to_string(min) + ", " + std::to_string(max) + ")";
    }
    // Lemire: multiply a 32-bit draw by the span, reject the small biased slice.
    uint64_t m = (Next64() >> 32) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            m = (Next64() >> 32) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(m >> 32));  // no signed overflow
}

RandomStream& Random::Outcome() {
    static RandomStream stream(0x5107);
    return stream;
}
RandomStream& Random::Cosmetic() {
    static RandomStream stream(0xC0FFEE);
    return stream;
}
void Random::SeedAll(uint64_t seed) {
    Outcome().Seed(seed);
    Cosmetic().Seed(seed ^ 0xA5A5A5A5DEADBEEFull);
}
