// slot-sim: what the machine pays, from the real outcome engine.
//   slot-sim [--spins N] [--bet N] [--balance N] [--follow-balance] [--rate-table] [--seed N]
//            [--workers N] [--no-jackpot-growth] [--no-stop-step] [--no-fever] [--json]
//            [--chart FILE.svg] [--shard I/N] [--cache-dir DIR] [--no-cache]
//   slot-sim --scaling [--workers N] [--json]
//   slot-sim merge SHARD.json... [--json] [--chart FILE.svg]
//   slot-sim slurm --spins N --shards K [--seed S] [--wait] [--json] [--dir DIR] [other options]
#include "Cache.h"
#include "Chart.h"
#include "Report.h"
#include "Slurm.h"
#include "Workers.h"
#include "platform/Log.h"
#include "state/V42_Data.h"
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <unistd.h>

namespace {
// Where and how the results go, shared by all the modes. An empty chart path means no chart, and
// --no-cache empties cacheDir.
struct Output {
    bool json = false;
    std::string chart;
    std::string cacheDir = FigureCache::DefaultDir();
    bool shard = false; // --shard: only the spins
};

// Set during static initialisation, before main, so the measured time includes reading the
// options.
const auto kStart = std::chrono::steady_clock::now();
double SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

// Blocks on every worker to the end: a whole number of rounds.
int64_t FillLastRound(const SimConfig& config, int workers) {
    // Rounds up to whole rounds: 10 blocks on 4 workers need (10 + 3) / 4 = 3 rounds, so the
    // answer is the spins of 12 blocks. The caller must pass at least one worker, since it is the
    // divisor.
    const int64_t blocks = config.Blocks(), rounds = (blocks + workers - 1) / workers;
    return rounds * workers * config.block;
}

// One balance for each losing-window chance the game has.
constexpr int64_t kRateBalances[] = {10000, 300000, 700000, 2000000, 4000000, 7000000, 20000000};

// wholeRun: this process played the run, so its time so far is the run's. Returns the exit code:
// 3 when the enumeration and the simulation of the ordinary window disagree.
int Emit(SpinRun run, const Output& out, int workers, bool wholeRun) {
    // A shard's report is for merging, which computes the exact and side figures once.
    const Extras extras =
        out.shard ? Extras{} : ComputeExtras(run.config, workers, FigureCache(out.cacheDir));
    // Taken after ComputeExtras, so the time covers the exact and side figures too. A merge passes
    // false and keeps the time its SpinRun already carries.
    if (wholeRun) run.runSeconds = SecondsSinceStart();
    const nlohmann::json report = ReportJson(run, extras);
    if (out.json)
        std::cout << report.dump() << "\n";
    else
        std::cout << ReportText(report);
    // The chart is drawn from the run itself, not from the report. With --json its path is not
    // announced, so stdout holds nothing but the JSON object.
    if (!out.chart.empty()) {
        std::ofstream(out.chart) << ChartSvg(run);
        if (!out.json) std::cout << "chart: " << out.chart << "\n";
    }
    // A report without this key counts as agreeing, so the exit code 3 needs an explicit false.
    if (report.value("ordinary_window_agrees", true)) return 0;
    // Goes to stderr, after the report has been printed, so the figures can still be read. The
    // distance is counted in confidence half-widths: a gap of 0.003 with a half-width of 0.001
    // prints as 3.0.
    std::fprintf(stderr,
                 "slot-sim: ERROR: the enumerated ordinary RTP %.9f is %.1f half-widths from the "
                 "simulated %.6f +- %.6f: the figures are not of one set of rules\n",
                 report["ordinary_window_rtp_exact"].get<double>(),
                 std::abs(report["ordinary_window_rtp_exact"].get<double>() -
                          report["ordinary_window_rtp_sim"].get<double>()) /
                     report["ordinary_window_rtp_sim_ci95"].get<double>(),
                 report["ordinary_window_rtp_sim"].get<double>(),
                 report["ordinary_window_rtp_sim_ci95"].get<double>());
    return 3;
}

int RateTable(SimConfig config, const Output& out, int workers) {
    nlohmann::json rows = nlohmann::json::array();
    if (!out.json)
        std::printf(
            "losing chance   balance        spins        RTP (95 %%)            hit rate   losing windows\n");
    // Text rows appear as each balance finishes, while the JSON rows are gathered and printed as
    // one array after the loop.
    for (int64_t balance : kRateBalances) {
        config.balance = balance;
        // A copy for each row: the spin count chosen below must not stay in config, or every later
        // balance would reuse the count of the first instead of getting its own.
        SimConfig c = config;
        if (c.spins == 0) {
            // Two steps, because FillLastRound sees the spin count only through the config: the
            // estimate has to be stored in it before it can be rounded up.
            c.spins = SpinsFor95(c, workers);
            c.spins = FillLastRound(c, workers);
        }
        const SpinRun run = RunSpins(c, Shard{}, workers, isatty(STDERR_FILENO));
        const Figures f = FiguresOf(run.tally, c.bet);
        const int32_t rate = WinLoseRateAt(balance, c.bet);
        // Share of the recorded spins whose window was of the no-win kind: 400 of 1000 gives 0.4,
        // printed as 40.000 %.
        const double losing =
            double(run.tally.frameKind[V42_Data::Frame_NoWin]) / double(run.tally.sums.spins);
        rows.push_back({{"win_lose_rate", rate},
                        {"balance", balance},
                        {"spins", c.spins},
                        {"rtp", f.rtp},
                        {"rtp_ci95", f.rtpCi95},
                        {"hit_rate", f.hitRate},
                        {"losing_windows", losing}});
        if (!out.json)
            std::printf("%9d %%   %10lld  %12lld   %8.3f %% +- %.3f %%   %6.2f %%   %6.3f %%\n", rate,
                        static_cast<long long>(balance), static_cast<long long>(c.spins), f.rtp * 100,
                        f.rtpCi95 * 100, f.hitRate * 100, losing * 100);
    }
    if (out.json) std::cout << rows.dump() << "\n";
    return 0;
}

// Adds up the shards in the order given. The first file sets the configuration and the shard count
// that the later ones must match, and each index may come once. A failed check throws before Emit,
// so a partial sum is never reported.
int Merge(const std::vector<std::string>& files, const Output& out, int workers) {
    SpinRun all;
    std::set<int> seen;
    int count = -1;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read " + file);
        const SpinRun part = RunFromJson(nlohmann::json::parse(in));
        if (count < 0) {
            all = part;
            count = part.shard.count;
        } else {
            // The configurations are compared in their JSON form, so a setting counts as different
            // only if ConfigJson writes it.
            if (ConfigJson(part.config) != ConfigJson(all.config) || part.shard.count != count)
                throw std::runtime_error(file + " is a shard of another run");
            all.Merge(part);
        }
        // insert reports false in `second` for an index already seen. The part has been added to
        // the sum by then, but the exception abandons that sum, so no spins are reported twice.
        if (!seen.insert(part.shard.index).second) throw std::runtime_error(file + ": shard given twice");
    }
    // Counts distinct indexes: shards 0 and 2 of a run of 3 give "have 2 of 3". An empty file list
    // leaves count at -1 and fails here as well.
    if (int(seen.size()) != count)
        throw std::runtime_error("shards missing: have " + std::to_string(seen.size()) + " of " +
                                 std::to_string(count));
    // The copy of the first part brought its index and count along. A default Shard, the value
    // RateTable uses to play whole runs, takes their place before the report is made.
    all.shard = Shard{};
    return Emit(all, out, workers, false);
}
} // namespace

// Prints the solved figures without playing a spin. Text and JSON are both made from the same
// ExactJson value, so they cannot differ in more than rounding. The cache folder comes from the
// options, as it does in Emit.
int Exact(const SimConfig& config, const Output& out, int workers) {
    const ExactFigures e = SolveExact(config, workers, workers, FigureCache(out.cacheDir), true);
    const nlohmann::json exact = ExactJson(e);
    if (out.json) {
        std::cout << nlohmann::json{{"exact", exact}, {"config", ConfigJson(config)}}.dump() << "\n";
        return 0;
    }
    std::cout << ExactText(exact)
              << "\nprize kind                                      per 1000 spins      RTP\n";
    // The breakdown holds RTP as a fraction, so 0.0125 prints as 1.25000000 %.
    for (const nlohmann::json& k : exact["breakdown"])
        std::printf("  %-13s %-34s %12.4f %12.8f %%\n", k["group"].get<std::string>().c_str(),
                    k["kind"].get<std::string>().c_str(), k["per_1000_spins"].get<double>(),
                    k["rtp"].get<double>() * 100);
    return 0;
}

int Scaling(const SimConfig& config, const Output& out, int workers) {
    constexpr int64_t kBlocksPerWorker = 4;
    const std::vector<ScalingPoint> points = MeasureScaling(config, workers, kBlocksPerWorker);
    // The base of every speed-up: the list must not be empty and has to begin with the one-worker
    // point, or the ratios below lose their meaning.
    const double single = points.front().spins / points.front().seconds;
    nlohmann::json rows = nlohmann::json::array();
    if (!out.json) std::printf("workers        spins   seconds   M spins/s   speed-up   per worker\n");
    for (const ScalingPoint& p : points) {
        // If one worker makes 10 M spins/s and four make 36 M, the speed-up is 3.6 and the
        // efficiency 3.6 / 4 = 0.9, printed as 90 %.
        const double rate = p.spins / p.seconds, speedUp = rate / single;
        rows.push_back({{"workers", p.workers},
                        {"spins", p.spins},
                        {"seconds", p.seconds},
                        {"spins_per_second", rate},
                        {"speed_up", speedUp},
                        {"efficiency", speedUp / p.workers}});
        if (!out.json)
            std::printf("%7d %12lld %9.3f %11.2f %9.2f x %10.0f %%\n", p.workers,
                        static_cast<long long>(p.spins), p.seconds, rate / 1e6, speedUp,
                        100 * speedUp / p.workers);
    }
    if (out.json)
        std::cout << nlohmann::json{{"block", config.block},
                                    {"blocks_per_worker", kBlocksPerWorker},
                                    {"scaling", rows}}
                         .dump()
                  << "\n";
    return 0;
}

// A failure the tool cannot go on from (no memory, an unwritable output) ends it, with the
// exception's message printed by the runtime.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    Log::SetEcho(false);
    CLI::App app{"slot-sim: the machine's RTP, hit rate and prize breakdown from the real outcome engine"};
    SimConfig config;
    Output out;
    int workers = DefaultWorkers();
    std::string shardText;
    // The "no" flags are kept in their own variables, because a flag can only turn a bool on. They
    // are inverted into config after parsing.
    bool noGrowth = false, noStop = false, noFever = false, rateTable = false, scaling = false,
         noCache = false;
    // Zero passes this check and asks for the automatic count, just as leaving the option out
    // does.
    app.add_option("--spins", config.spins, "spins to play (default: enough for +-0.05 % RTP at 95 %)")
        ->check(CLI::NonNegativeNumber);
    // The range does not test for multiples of 8: 12 passes here and is refused after parsing.
    app.add_option("--bet", config.bet, "total bet, a multiple of 8 up to 40960")
        ->check(CLI::Range(8, 40960));
    app.add_option("--balance", config.balance, "credit balance (decides the losing-window chance)");
    app.add_flag("--follow-balance", config.followBalance,
                 "let the balance follow the bets and wins from --balance");
    app.add_flag("--rate-table", rateTable,
                 "one row per losing-window chance (5 to 40 %), the balance held fixed");
    app.add_option("--seed", config.seed, "seed of the outcome stream");
    app.add_option("--workers", workers, "threads to spin on (default: every core)")
        ->check(CLI::PositiveNumber);
    app.add_option("--block", config.block, "spins per independent session")->check(CLI::PositiveNumber);
    app.add_option("--warmup", config.warmup, "unrecorded spins that start each session")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--roll-frames", config.rollFrames, "frames from the draw to the stop (jackpot growth)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--gap-frames", config.gapFrames, "frames from the stop to the next draw")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--no-jackpot-growth", noGrowth, "bets add nothing to the jackpots");
    app.add_flag("--no-stop-step", noStop, "no second jackpot step when the reels stop");
    app.add_flag("--no-fever", noFever, "fever counters grant no free games");
    app.add_flag("--json", out.json, "one JSON object instead of the table");
    app.add_option("--chart", out.chart, "write an SVG chart: win/bet distribution and RTP convergence");
    app.add_option(
        "--cache-dir", out.cacheDir,
        "where the exact enumeration and the double-up deals are kept (default: the user's cache folder)");
    app.add_flag("--no-cache", noCache,
                 "compute the exact enumeration and the double-up deals again, keep nothing");
    app.add_flag("--scaling", scaling,
                 "the spin rate on 1, 2, 4, ... --workers workers (4 blocks a worker), measured in one run");
    app.add_option("--shard", shardText,
                   "play only shard I of N (0-based), e.g. 3/8; merge the JSON outputs");
    // CLI11 keeps references to the bound variables and fills them while parsing, so these must
    // stay alive until CLI11_PARSE has run.
    std::vector<std::string> files;
    // The options of merge write to the same out and workers as the main ones, so Emit need not
    // know which command set them.
    CLI::App* merge = app.add_subcommand("merge", "merge the --json outputs of the shards of one run");
    merge->add_option("files", files, "shard outputs")->required()->check(CLI::ExistingFile);
    merge->add_flag("--json", out.json, "one JSON object instead of the table");
    merge->add_option("--chart", out.chart, "write an SVG chart");
    merge->add_option("--workers", workers, "threads for the exact figures")->check(CLI::PositiveNumber);
    // slurm fills a struct of its own: a --spins or --json after the word slurm lands here and
    // leaves config and out untouched.
    SlurmRun slurmRun;
    slurmRun.dir = "slot-sim-slurm";
    CLI::App* slurm = app.add_subcommand(
        "slurm", "submit the run to a Slurm cluster: a job array of shards and a merge job after them");
    slurm->add_option("--spins", slurmRun.spins, "spins of the whole run")
        ->required()
        ->check(CLI::PositiveNumber);
    slurm->add_option("--shards", slurmRun.shards, "array tasks, one shard each")
        ->required()
        ->check(CLI::PositiveNumber);
    slurm->add_option("--seed", slurmRun.seed, "seed of the outcome stream");
    slurm->add_option("--cpus-per-task", slurmRun.cpusPerTask, "cores (workers) each shard asks for")
        ->check(CLI::PositiveNumber);
    slurm->add_option("--dir", slurmRun.dir,
                      "job folder on a file system every node sees (default ./slot-sim-slurm)");
    slurm->add_flag("--wait", slurmRun.wait, "wait for the merge and print the merged report");
    slurm->add_flag("--json", slurmRun.json, "with --wait: the merged report as JSON");
    // With extras allowed, CLI11 collects what slurm does not declare instead of failing: `--bet
    // 80` ends up as two words in remaining().
    slurm->allow_extras(); // every other option goes to each shard as it is
    bool exactOnly = false;
    app.add_flag(
        "--exact", exactOnly,
        "solve the whole machine's chain exactly (no spins): RTP, hit rate, free games, each prize kind");
    // The macro returns from main on a parse error and also for --help, so nothing below runs in
    // those cases.
    CLI11_PARSE(app, argc, argv);
    // Done before any mode is chosen, because Emit and Exact both build their FigureCache from
    // this folder.
    if (noCache) out.cacheDir.clear();

    try {
        // A subcommand tests true if it was given on the command line. Both return before the
        // checks below, which concern only a run played in this process.
        if (*merge) return Merge(files, out, workers);
        if (*slurm) {
            // Linux keeps this link to the running binary. It yields an absolute path even when
            // the tool was started by a relative name or found through PATH.
            slurmRun.program = std::filesystem::read_symlink("/proc/self/exe").string();
            slurmRun.options = slurm->remaining();
            return SubmitToSlurm(slurmRun);
        }
        if (config.bet % 8 != 0)
            throw std::runtime_error("--bet must be a multiple of 8 (a line pays an eighth of it)");
        // Must come before the modes below, which all read these three settings from config.
        config.jackpotGrowth = !noGrowth;
        config.stopStep = !noStop;
        config.fever = !noFever;
        // The first match wins: --scaling goes before --exact, and --exact before --rate-table,
        // without an error when several are given.
        if (scaling) return Scaling(config, out, workers);
        if (exactOnly) return Exact(config, out, workers);
        if (rateTable) {
            // Each row sets its own balance and RateTable plays with a default Shard, so neither
            // option could take effect. They are refused rather than ignored.
            if (!shardText.empty() || config.followBalance)
                throw std::runtime_error("--rate-table holds the balance fixed and runs whole");
            return RateTable(config, out, workers);
        }
        Shard shard;
        if (!shardText.empty()) {
            // sscanf must fill both numbers before they are tested: "3/8" passes, "3" fills only
            // one, and "8/8" is refused because indexes start at 0.
            if (std::sscanf(shardText.c_str(), "%d/%d", &shard.index, &shard.count) != 2 || shard.count < 1 ||
                shard.index < 0 || shard.index >= shard.count)
                throw std::runtime_error("--shard wants I/N with 0 <= I < N");
            // Setting this also silences the hint about idle cores below, which is for text output
            // only.
            out.json = true; // a shard's output is for merging
            out.shard = true;
        }
        if (config.spins == 0) {
            config.spins = SpinsFor95(config, workers);
            // A shard's count must be the same on every machine, whatever its cores.
            if (shardText.empty()) config.spins = FillLastRound(config, workers);
        } else if (!out.json && config.Blocks() > workers && config.Blocks() % workers != 0) {
            // Only a hint, the run keeps the count asked for. Ten sessions on 4 workers go 4, 4,
            // 2, leaving two workers idle at the end, so the spins of 12 sessions are suggested.
            std::fprintf(stderr,
                         "slot-sim: %lld sessions on %d workers leave cores idle in the last round; --spins "
                         "%lld uses them all\n",
                         static_cast<long long>(config.Blocks()), workers,
                         static_cast<long long>(FillLastRound(config, workers)));
        }
        // The exit code is Emit's: 0, or 3 when the figures disagree. Exceptions end in 1 instead,
        // so a script can tell the two apart.
        return Emit(RunSpins(config, shard, workers, isatty(STDERR_FILENO)), out, workers, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "slot-sim: %s\n", e.what());
        return 1;
    }
}
