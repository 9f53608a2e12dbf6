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
    uint64_t Next64() { return Step(s_); }
    // Uniform integer in [min, max); max <= min returns min. The common case is inline (a spin
    // makes a dozen draws); scripted values, empty ranges and the rare rejection are not.
    int32_t Range(int32_t min, int32_t max) {
        if (max <= min || !queued_.empty()) [[unlikely]]
            return RangeScripted(min, max);
        return Draw(min, static_cast<uint32_t>(static_cast<int64_t>(max) - min));
    }

    // n draws in [min, max) into out: the same values, in the same order, as n calls of Range,
    // with the generator kept in registers in between.
    void Fill(int32_t* out, int n, int32_t min, int32_t max) {
        if (max <= min || !queued_.empty()) [[unlikely]] {
            for (int i = 0; i < n; ++i) out[i] = Range(min, max);
            return;
        }
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        uint64_t s[4] = {s_[0], s_[1], s_[2], s_[3]};
        for (int i = 0; i < n; ++i) {
            uint64_t m = (Step(s) >> 32) * span;
            if (static_cast<uint32_t>(m) < span) [[unlikely]] {
                Store(s);
                m = Reject(m, span);
                s[0] = s_[0], s[1] = s_[1], s[2] = s_[2], s[3] = s_[3];
            }
            out[i] = static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(m >> 32));
        }
        Store(s);
    }

    // Scripted draws: the next draws return these values in order. A value outside the range of
    // the draw that takes it is recorded in QueueError() and the draw falls back to the generator.
    void Queue(int64_t value) { queued_.push_back(value); }
    void ClearQueue() { queued_.clear(); }
    size_t QueuedCount() const { return queued_.size(); }
    const std::string& QueueError() const { return queueError_; }
    void ClearQueueError() { queueError_.clear(); }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    void Store(const uint64_t (&s)[4]) { s_[0] = s[0], s_[1] = s[1], s_[2] = s[2], s_[3] = s[3]; }
    // One xoshiro256** step on a state, the stream's own or a copy in registers.
    static uint64_t Step(uint64_t (&s)[4]) {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
    // Lemire: multiply a 32-bit draw by the span, reject the small biased slice.
    int32_t Draw(int32_t min, uint32_t span) {
        uint64_t m = (Next64() >> 32) * span;
        if (static_cast<uint32_t>(m) < span) [[unlikely]]
            m = Reject(m, span);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(m >> 32));  // no signed overflow
    }
    uint64_t Reject(uint64_t m, uint32_t span);
    int32_t RangeScripted(int32_t min, int32_t max);

    uint64_t s_[4]{};
    std::deque<int64_t> queued_;
    std::string queueError_;
};
