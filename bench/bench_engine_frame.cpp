#include "platform/Engine.h"
#include <benchmark/benchmark.h>

static void BM_Placeholder(benchmark::State& state) {
    Engine engine;
    double t = 0;
    for (auto _ : state) engine.Frame(t += 1.0 / 60);
}
BENCHMARK(BM_Placeholder);
BENCHMARK_MAIN();
