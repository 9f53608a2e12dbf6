#pragma once
#include "Config.h"
#include "Tally.h"
#include <map>
#include <vector>

// The spins of one run (or of one shard of it), merged.
struct SpinRun {
    SimConfig config;
    Shard shard;
    Tally tally;
    std::map<int64_t, BlockSums> blocks; // by block index, for the convergence chart
    double seconds = 0;                  // spinning
    double runSeconds = 0;               // the whole run: the pilot, the spins and the side figures
    int workers = 1;

    // Adds another shard of the same run.
    void Merge(const SpinRun& other);
};

// Sessions a worker plays side by side. Measured on this project's machines, one core, 40 M
// spins: 2 side by side took 1.13 x the time of 1, 4 took 1.13 x (the wins' branches of the
// sessions mix in the predictor), so a worker plays one at a time; the choice is this number.
inline constexpr int kSessionsSideBySide = 1;

// The shard's blocks on `workers` threads, up to `sideBySide` blocks at a time on each. The
// figures are the same for any worker count, side-by-side count and split into shards.
SpinRun RunSpins(const SimConfig& config, const Shard& shard, int workers, bool progress,
                 int sideBySide = kSessionsSideBySide);

// Spins enough for the RTP's 95 % interval to be +-0.05 %, from a pilot run's spread; a whole
// number of blocks. The same on every machine for the same configuration.
int64_t SpinsFor95(const SimConfig& config, int workers);

// The spin rate over 1, 2, 4, ... up to maxWorkers workers, each playing blocksPerWorker blocks
// a worker, measured one after the other in this run.
struct ScalingPoint {
    int workers = 0;
    int64_t spins = 0;
    double seconds = 0;
};
std::vector<ScalingPoint> MeasureScaling(const SimConfig& config, int maxWorkers, int64_t blocksPerWorker);

// The figures of a tally.
struct Figures {
    double rtp = 0, rtpCi95 = 0; // fractions of the amount wagered
    double hitRate = 0;
    double sdWinPerBet = 0;
    double ordinaryRtp = 0, ordinaryCi95 = 0;
};
Figures FiguresOf(const Tally& t, int32_t bet);
