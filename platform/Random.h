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
    // The seed last given: what a recording writes so its replay draws the same values.
    uint64_t seed() const { return seed_; }
    uint64_t Next64() { return Step(s_); }
    // Uniform integer in [min, max); max <= min returns min. The common case is inline; scripted
    // values and the rare rejection are not.
    int32_t Range(int32_t min, int32_t max) {
        if (Scripted()) [[unlikely]]
            return RangeScripted(min, max);
        return Draws(*this).Range(min, max);
    }

    // True while scripted values wait to be drawn.
    bool Scripted() const { return !queued_.empty(); }

    // A run of draws (a spin's dozen) with the generator held in registers: Range gives the same
    // values, in the same order, as the stream's own Range, and the state goes back to the stream
    // when the context ends. Take one only while nothing is scripted, and draw from nothing else
    // of this stream while it lives.
    class Draws {
      public:
        explicit Draws(RandomStream& stream)
            : stream_(stream), s_{stream.s_[0], stream.s_[1], stream.s_[2], stream.s_[3]} {}
        ~Draws() { stream_.Store(s_); }
        Draws(const Draws&) = delete;
        Draws& operator=(const Draws&) = delete;

        int32_t Range(int32_t min, int32_t max) {
            if (max <= min) [[unlikely]]
                return min;
            const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
            uint64_t m = Times(Step(s_) >> 32, span);
            if (static_cast<uint32_t>(m) < span) [[unlikely]] {
                // The rare rejection runs on the stream itself, out of line.
                stream_.Store(s_);
                m = stream_.Reject(m, span);
                s_[0] = stream_.s_[0], s_[1] = stream_.s_[1], s_[2] = stream_.s_[2], s_[3] = stream_.s_[3];
            }
            return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(m >> 32));
        }

      private:
        // x * span in one imul. GCC spells a product by a constant it finds cheap (51, 100) as a
        // chain of lea, shift and add, four or five instructions, and the spin's dozen draws are
        // most of its cost.
        static uint64_t Times(uint64_t x, uint32_t span) {
#if defined(__GNUC__) && defined(__x86_64__)
            asm("imulq %1, %0" : "+r"(x) : "re"(uint64_t{span}) : "cc");
            return x;
#else
            return x * span;
#endif
        }
        RandomStream& stream_;
        uint64_t s_[4];
    };

    // Scripted draws: the next draws return these values in order. A value outside the range of
    // the draw that takes it is recorded in QueueError() and the draw falls back to the generator.
    void Queue(int64_t value) {
        queued_.push_back(value);
    }
    void ClearQueue() {
        queued_.clear();
    }
    size_t QueuedCount() const {
        return queued_.size();
    }
    const std::string& QueueError() const {
        return queueError_;
    }
    void ClearQueueError() {
        queueError_.clear();
    }

  private:
    static uint64_t Rotl(uint64_t x, int k) {
        return (x << k) | (x >> (64 - k));
    }
    void Store(const uint64_t (&s)[4]) {
        s_[0] = s[0], s_[1] = s[1], s_[2] = s[2], s_[3] = s[3];
    }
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
    // Lemire: the draw times the span was in the small biased slice; draw again until it is not.
    uint64_t Reject(uint64_t m, uint32_t span);
    int32_t RangeScripted(int32_t min, int32_t max);

    uint64_t s_[4]{};
    uint64_t seed_ = 0;
    std::deque<int64_t> queued_;
    std::string queueError_;
};
