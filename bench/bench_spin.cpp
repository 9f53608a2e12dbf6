// The spin draw: one Get_RollFrame (draw, win-rate control, evaluation) against the
// bare bounded draws an ordinary spin makes (3 control draws and 9 cells), in one run, with the
// heap allocations per spin.
//   bench_spin                  Google Benchmark timings, allocations and the spin/draws ratio
//   bench_spin --figures        the same figures as one JSON line (for tools/figures)
//   bench_spin --benchmark_format=json   Google Benchmark's own JSON, the ratio left to the reader
//   bench_spin --spins N        just N spins, for callgrind instruction counts
#include "bench/AllocCounter.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Random.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

namespace {
V42_Data& StartSpinning(Engine& engine) {
    V42_Data& v = engine.context().session.Get<V42_Data>();
    v.TotalBet = 80;
    v.MyCoins = 10000;
    engine.context().outcome.Seed(42);
    return v;
}

void BM_Spin(benchmark::State& state) {
    HeadlessServices services; // the spins draw on this engine's outcome stream
    Engine engine(services.Services());
    V42_Data& v = StartSpinning(engine);
    RandomStream& rng = engine.context().outcome;
    int64_t won = 0;
    const long before = gAllocations.load();
    for (auto _ : state) {
        Get_RollFrame(v, rng);
        won += v.WinScoreNum;
    }
    benchmark::DoNotOptimize(won);
    state.counters["allocs_per_spin"] = double(gAllocations.load() - before) / double(state.iterations());
    state.counters["spins_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Spin);

// The same stream, ranges and count as an ordinary spin's draws (3 control draws and 9 cells),
// taken the cheapest way (one draw context), and nothing else.
void BM_SpinDrawsOnly(benchmark::State& state) {
    HeadlessServices services; // the spins draw on this engine's outcome stream
    Engine engine(services.Services());
    StartSpinning(engine);
    int64_t sum = 0;
    for (auto _ : state) {
        RandomStream::Draws d(engine.context().outcome);
        sum += d.Range(0, 500) + d.Range(0, 150) + d.Range(0, 100);
        for (int i = 0; i < 9; ++i)
            sum += d.Range(0, 51);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SpinDrawsOnly);

// Prints the console report and then the ratio of the two, from the same run; as one JSON line
// alone when asked for figures.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(bool figuresOnly) : figuresOnly_(figuresOnly) {
        if (figuresOnly) SetOutputStream(&discard_);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        // One figure per benchmark: the median when repeated, else the single run.
        for (const Run& run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median") {
                nsPerIteration_[run.run_name.function_name] = run.GetAdjustedCPUTime();
                if (const auto allocs = run.counters.find("allocs_per_spin"); allocs != run.counters.end())
                    allocsPerSpin_ = allocs->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto spin = nsPerIteration_.find("BM_Spin"), draws = nsPerIteration_.find("BM_SpinDrawsOnly");
        if (spin == nsPerIteration_.end() || draws == nsPerIteration_.end() || draws->second <= 0) return;
        const double ratio = spin->second / draws->second;
        if (figuresOnly_)
            std::printf("{\"spin_ns\": %.3f, \"draws_ns\": %.3f, \"spin_over_draws\": %.4f, "
                        "\"allocs_per_spin\": %g}\n",
                        spin->second, draws->second, ratio, allocsPerSpin_);
        else
            std::printf("spin / its draws alone: %.2f x (%.2f ns / %.2f ns)\n", ratio, spin->second,
                        draws->second);
    }

  private:
    bool figuresOnly_;
    std::ostringstream discard_;
    std::map<std::string, double> nsPerIteration_;
    double allocsPerSpin_ = 0;
};
} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--spins") == 0) {
        HeadlessServices services; // the spins draw on this engine's outcome stream
        Engine engine(services.Services());
        V42_Data& v = StartSpinning(engine);
        RandomStream& rng = engine.context().outcome;
        const long n = std::atol(argv[2]);
        int64_t won = 0;
        const long before = gAllocations.load();
        for (long i = 0; i < n; ++i) {
            Get_RollFrame(v, rng);
            won += v.WinScoreNum;
        }
        std::printf("spins %ld, won %lld, allocations per spin %.3f\n", n, static_cast<long long>(won),
                    double(gAllocations.load() - before) / double(n));
        return 0;
    }
    bool figures = false, ownFormat = false;
    for (int i = 1; i < argc; ++i) {
        figures |= std::strcmp(argv[i], "--figures") == 0;
        ownFormat |= std::strncmp(argv[i], "--benchmark_format=", 19) == 0 &&
                     std::strcmp(argv[i], "--benchmark_format=console") != 0;
    }
    // --figures is ours: the library must not see it.
    argc = int(std::remove_if(argv + 1, argv + argc,
                              [](const char* a) { return std::strcmp(a, "--figures") == 0; }) -
               argv);
    benchmark::Initialize(&argc, argv);
    if (ownFormat) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    RatioReporter reporter(figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
