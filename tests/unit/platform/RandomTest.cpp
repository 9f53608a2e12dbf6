/*
 * Checks RandomStream's draws: even spread, queued values, the ends of the range, and agreement
 * between single draws and draw contexts. The seeds are fixed, so a run gives the same result each
 * time.
 */
#include "platform/Random.h"
#include <gtest/gtest.h>
#include <vector>

TEST(Random, BoundedDrawsPassChiSquareAt99Percent) {
    RandomStream r(12345);
    constexpr int kBins = 51, kDraws = 510000;
    std::vector<int> counts(kBins);
    for (int i = 0; i < kDraws; ++i) {
        const int v = r.Range(0, kBins);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, kBins);
        ++counts[v];
    }
    // 510000 / 51 = 10000 draws expected in each bin.
    const double expected = double(kDraws) / kBins;
    double chi2 = 0;
    for (int c : counts)
        chi2 += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi2, 76.15); // 99th percentile of chi-square with 50 degrees of freedom
}

TEST(Random, QueuedValuesComeFirstAndOutOfRangeIsReported) {
    RandomStream r(1);
    r.Queue(0);
    r.Queue(50);
    r.Queue(3);
    EXPECT_EQ(r.Range(0, 100), 0);
    EXPECT_EQ(r.Range(0, 100), 50);
    EXPECT_EQ(r.Range(0, 10), 3);
    EXPECT_TRUE(r.QueueError().empty());
    // The upper bound is exclusive, so 10 doesn't fit [0, 10). The draw must still return a value
    // in range, and the error names the range.
    r.Queue(10);
    const int v = r.Range(0, 10);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10);
    EXPECT_NE(r.QueueError().find("[0, 10)"), std::string::npos);
}

TEST(Random, EdgesOfTheRange) {
    RandomStream r(3);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 6), 5);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 3);
        sawMin |= v == -3;
        sawMax |= v == 2;
        ASSERT_TRUE(v >= -3 && v < 3);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // This span is 2^32 - 1, too wide for a signed 32-bit subtraction.
    const int big = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(big, INT32_MAX);
}

// A draw context must hand back the state it used, also after rejections (which run on the
// stream): contexts, single draws and a hand-written Lemire draw agree value for value.
TEST(Random, DrawContextsContinueTheStreamExactly) {
    const auto lemire = [](RandomStream& raw, int32_t min, int32_t max) {
        // An empty range takes nothing from the stream, so {7, 7} must not advance the tested
        // stream either.
        if (max <= min) return min;
        const uint32_t span = static_cast<uint32_t>(int64_t{max} - min);
        uint64_t m = (raw.Next64() >> 32) * span;
        // This is 2^32 mod span, the number of low words to reject for an even spread. For a span
        // of 3 * 2^30 it is 2^30, a quarter of all low words.
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (static_cast<uint32_t>(m) < threshold)
            m = (raw.Next64() >> 32) * span;
        return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(m >> 32));
    };
    // A span of 3 * 2^30 rejects a quarter of its draws.
    const int32_t ranges[][2] = {{0, 500}, {INT32_MIN, 1 << 30}, {0, 51}, {0, 1}, {7, 7}};
    RandomStream drawn(99), reference(99);
    for (int round = 0; round < 3000; ++round) {
        if (round % 4 == 0) {
            const auto [min, max] = ranges[round % 5];
            ASSERT_EQ(drawn.Range(min, max), lemire(reference, min, max)) << round;
            continue;
        }
        // Lives for one round and makes one to three draws; unless it hands its state back when it
        // goes, the next round differs from the reference.
        RandomStream::Draws d(drawn);
        for (int k = 0; k < round % 4; ++k) {
            const auto [min, max] = ranges[(round + k) % 5];
            ASSERT_EQ(d.Range(min, max), lemire(reference, min, max)) << round;
        }
    }
    // Equal raw values show that both streams stand at the same place, not just that the bounded
    // results agreed.
    EXPECT_EQ(drawn.Next64(), reference.Next64());
}
