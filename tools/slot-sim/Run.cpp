/*
 * Plays the blocks of a run on a pool of workers and turns the summed tallies into RTP, hit rate
 * and confidence intervals. RunSpins cuts a shard's blocks into jobs, gets each tally back as
 * bytes and adds it up; SpinsFor95 and MeasureScaling call it with altered configurations. Block
 * sums are kept under the block's index in the whole run, which lets Merge join shards.
 */
#include "Run.h"
#include "Session.h"
#include "Workers.h"
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
// Multiplied in by FiguresOf and divided out again by SpinsFor95, so both must use the same value.
constexpr double kZ95 = 1.959964;
double ToDouble(u128 v) {
    return static_cast<double>(v);
}
} // namespace

// The shards must own different blocks: a repeated index would replace its block sums but be added
// to the tally twice. Times take the maximum, as for shards running at once.
void SpinRun::Merge(const SpinRun& other) {
    tally.Add(other.tally);
    for (const auto& [index, sums] : other.blocks)
        blocks[index] = sums;
    seconds = std::max(seconds, other.seconds);
    runSeconds = std::max(runSeconds, other.runSeconds);
}

SpinRun RunSpins(const SimConfig& config, const Shard& shard, int workers, bool progress, int sideBySide) {
    SpinRun run;
    run.config = config;
    run.shard = shard;
    run.workers = workers;
    std::vector<int64_t> mine;
    for (int64_t b = 0; b < config.Blocks(); ++b)
        if (shard.Owns(b)) mine.push_back(b);
    // Jobs of `group` consecutive blocks played side by side; fewer while that would leave a
    // worker without a job.
    const int64_t group =
        std::clamp<int64_t>(int64_t(mine.size()) / std::max(workers, 1), 1, std::max(sideBySide, 1));
    // Rounded up, so a last, shorter group gets its own job; blocksOf cuts it at the end of the
    // list.
    const int64_t jobs = (int64_t(mine.size()) + group - 1) / group;
    auto blocksOf = [&](int64_t job) {
        const auto from = mine.begin() + job * group;
        return std::vector<int64_t>(from, std::min(from + group, mine.end()));
    };
    const auto start = std::chrono::steady_clock::now();
    JobPool pool{workers, progress ? "spinning" : ""};
    pool.Run(
        jobs,
        [&](int64_t job) {
            // The tallies are laid end to end in block order, which is how the receiving side cuts
            // them apart by sizeof(Tally).
            std::string bytes;
            for (const Tally& t : PlayBlocks(config, blocksOf(job)))
                bytes += Bytes(t);
            return bytes;
        },
        [&](int64_t job, const std::string& bytes) {
            const std::vector<int64_t> blocks = blocksOf(job);
            for (size_t k = 0; k < blocks.size(); ++k) {
                const Tally t = FromBytes<Tally>(bytes.substr(k * sizeof(Tally), sizeof(Tally)));
                run.tally.Add(t);
                run.blocks[blocks[k]] = t.sums;
            }
        },
        [&](int64_t job) {
            double spins = 0;
            for (int64_t b : blocksOf(job))
                spins += double(config.BlockSpins(b));
            return spins;
        });
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

int64_t SpinsFor95(const SimConfig& config, int workers) {
    SimConfig pilot = config;
    pilot.spins = 20 * config.block;
    pilot.seed = StreamSeed(config.seed, 1ull << 40); // apart from the run's own blocks
    const SpinRun run = RunSpins(pilot, Shard{}, workers, false);
    const Figures f = FiguresOf(run.tally, config.bet);
    // half-width = z sigma / sqrt(n) <= 0.0005, with sigma the spread of win per paid bet
    const double sigma = f.rtpCi95 / kZ95 * std::sqrt(double(run.tally.sums.spins));
    // A pilot half-width of 0.005 over 2 million spins is ten times too wide, so a hundred times
    // the spins are needed: 200 million.
    const double needed = std::ceil(std::pow(kZ95 * sigma / 0.0005, 2));
    const int64_t blocks = std::max<int64_t>(1, int64_t(std::ceil(needed / double(config.block))));
    return blocks * config.block;
}

std::vector<ScalingPoint> MeasureScaling(const SimConfig& config, int maxWorkers, int64_t blocksPerWorker) {
    std::vector<ScalingPoint> points;
    RunSpins(config.WithSpins(config.block), Shard{}, 1, false); // unmeasured: caches and clocks warm
    // Doubles up to the maximum, which is always measured: 12 gives 1, 2, 4, 8, 12. Blocks grow
    // with the workers, so ideal scaling keeps the seconds constant.
    for (int w = 1;; w = std::min(2 * w, maxWorkers)) {
        const SpinRun run = RunSpins(config.WithSpins(w * blocksPerWorker * config.block), Shard{}, w, false);
        points.push_back({w, run.tally.sums.spins, run.seconds});
        if (w == maxWorkers) break;
    }
    return points;
}

Figures FiguresOf(const Tally& t, int32_t bet) {
    Figures f;
    const BlockSums& s = t.sums;
    // Without paid spins there is nothing to divide by, and the default figures are returned.
    if (s.spins == 0 || s.paidSpins == 0) return f;
    const double n = double(s.spins), c = double(bet);
    const double wagered = double(s.paidSpins) * c;
    f.rtp = double(s.won) / wagered;
    // The ratio of two sums (free games cost nothing): the delta method's variance per spin of
    // win - rtp * cost.
    const double v = (ToDouble(s.wonSquares) - 2 * f.rtp * c * double(s.wonOnPaid) +
                      f.rtp * f.rtp * c * c * double(s.paidSpins)) /
                     n;
    // Rounding can push a tiny variance below zero; the max keeps the root from giving NaN.
    f.rtpCi95 = kZ95 * std::sqrt(std::max(v, 0.0) * n) / wagered;
    f.hitRate = double(t.hits) / n;
    const double mean = double(s.won) / n;
    f.sdWinPerBet = std::sqrt(std::max(ToDouble(s.wonSquares) / n - mean * mean, 0.0)) / c;
    if (t.ordinary > 0) {
        const double m = double(t.ordinary), om = double(t.ordinaryWon) / m;
        const double sd = std::sqrt(std::max(ToDouble(t.ordinaryWonSquares) / m - om * om, 0.0));
        f.ordinaryRtp = om / c;
        f.ordinaryCi95 = kZ95 * sd / std::sqrt(m) / c;
    }
    return f;
}
