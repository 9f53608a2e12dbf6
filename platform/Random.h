#pragma once
#include <cstdint>
#include <deque>
#include <string>

// xoshiro256** with Lemire's unbiased bounded draw. Our own draw (not <random>'s distributions)
// so a seed gives the same games on every standard library.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next64();
    // Uniform integer in [min, max); max <= min returns min.
    int32_t Range(int32_t min, int32_t max);

    // Scripted draws: the next draws return these values in order. A value outside the range of
    // the draw that takes it is recorded in QueueError() and the draw falls back to the generator.
    void Queue(int64_t value) { queued_.push_back(value); }
    void ClearQueue() { queued_.clear(); }
    size_t QueuedCount() const { return queued_.size(); }
    const std::string& QueueError() const { return queueError_; }
    void ClearQueueError() { queueError_.clear(); }

private:
    uint64_t s_[4]{};
    std::deque<int64_t> queued_;
    std::string queueError_;
};

// The two streams of the game. Outcome: everything that decides what the player wins (the spin,
// the wheel's prize, the card shuffle). Cosmetic: everything that only looks (passing reel
// pictures, ad fill in the stand-in networks), so animation never changes an outcome.
struct Random {
    static RandomStream& Outcome();
    static RandomStream& Cosmetic();
    static void SeedAll(uint64_t seed);
};
