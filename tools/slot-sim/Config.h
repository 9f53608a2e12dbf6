#pragma once
#include <cstdint>
#include <string>

// What one simulated run plays. Every field that changes the result is part of a shard's
// identity: shards merge only when all of them agree.
struct SimConfig {
    int64_t spins = 0; // 0: as many as the RTP's 95 % interval of +-0.05 % needs
    int32_t bet = 80;
    int64_t balance = 10000;
    bool followBalance = false; // false: the balance is held fixed
    bool jackpotGrowth = true;  // the bet shares the screen adds to the jackpots
    bool stopStep = true;       // the second jackpot step when the reels stop
    bool fever = true;          // fever counters grant free games
    uint64_t seed = 1;
    int64_t block = 1000000; // spins per independent session
    int64_t warmup = 20000;  // unrecorded spins that start each session
    // Frames from the draw to the stop (327 ticks at 50 Hz, 60 fps) and from the stop to the next
    // draw (auto play's 1.5 s). The stop moves every whole jackpot unit before a jackpot is read
    // again, so the units the frames move change nothing paid; kept in a run's identity and report.
    int32_t rollFrames = 392;
    int32_t gapFrames = 90;

    SimConfig WithSpins(int64_t n) const {
        SimConfig c = *this;
        c.spins = n;
        return c;
    }
    int64_t Blocks() const { return (spins + block - 1) / block; }
    int64_t BlockSpins(int64_t b) const { return b + 1 < Blocks() ? block : spins - b * block; }
};

// The part of a run this process plays: blocks b with b % count == index.
struct Shard {
    int32_t index = 0;
    int32_t count = 1;
    bool Owns(int64_t block) const { return block % count == index; }
};

// One 64-bit value from the run's seed and a stream number (a block, a job): SplitMix64.
uint64_t StreamSeed(uint64_t seed, uint64_t stream);
