// One engine frame of a screen-sized scene: about 100 active objects with pictures, labels,
// buttons and per-frame components, no renderer (the draw is measured on its own).
//   bench_engine_frame                       Google Benchmark timings + allocations per frame
//   bench_engine_frame --frames N            just N frames, for callgrind instruction counts
#include "bench/AllocCounter.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "shell/Cs_AniOnOff.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Gives each frame real work: Update turns the strip and FixedUpdate shifts it, so the strip and
// the three pictures under it never settle. The drift in y is not reset and grows for as long as
// the engine runs.
struct Spinner : Component {
    float angle = 0;
    void Update() override { gameObject->transform.localRotation = angle += 0.5f; }
    void FixedUpdate() override { gameObject->transform.localPosition.y += 0.01f; }
};

// Builds the tree detached and hands it to the scene whole. The nodes made under the root are 9
// cells of 7, 12 buttons of 2 and 20 labels, 107 in all; changing these counts makes new figures
// incomparable with earlier ones.
void BuildScene(Engine& engine) {
    auto root = layout::Screen("Screen");
    layout::AddImage(*root, "ui/bg_slot");
    for (int panel = 0; panel < 9; ++panel) {
        // Row-major 3 x 3 grid: panel 5 is column 2, row 1, so its cell is centred at (240, 0).
        const int column = panel % 3, row = panel / 3;
        auto& cell = layout::Node(*root, "Cell_" + std::to_string(panel), -240 + 240 * column,
                                  -200 + 200 * row, 200, 180);
        cell.AddComponent<Mask>();
        layout::AddImage(cell, "slot/cell_bg");
        auto& strip = layout::Node(cell, "Roll", 0, 0, 180, 540);
        strip.AddComponent<Spinner>();
        // The pictures start at y -180, 0 and 180 in a cell 180 high, so at first only the middle
        // one lies within the cell's bounds.
        for (int s = 0; s < 3; ++s)
            layout::AddImage(layout::Node(strip, "Img_" + std::to_string(s), 0, -180 + 180 * s, 170, 170),
                             "symbols/sym_1");
        auto& box = layout::Node(cell, "Box", 0, 0, 200, 180);
        layout::AddImage(box, "slot/cell_win");
        // A sibling of Box, not its child, so Box being inactive does not make the blinker
        // inactive too.
        auto& blinker = layout::Node(cell, "Blink", 0, 0, 10, 10);
        blinker.AddComponent<Cs_AniOnOff>().Obj = &box;
    }
    for (int i = 0; i < 12; ++i) {
        auto& b = layout::Node(*root, "Btn_" + std::to_string(i), -300 + 55 * i, 520, 50, 50);
        layout::AddImage(b, "ui/btn_round_gold");
        layout::AddButton(b, [] {});
        layout::AddText(layout::Node(b, "Text", 0, 0, 50, 50), "B" + std::to_string(i), 20, {});
    }
    for (int i = 0; i < 20; ++i)
        layout::AddText(layout::Node(*root, "Txt_" + std::to_string(i), 0, -600 + 30 * i, 300, 30), "label",
                        20, {});
    engine.scene().Add(std::move(root));
}

// Adds 1 for an object only if its parents are active as well, so the result is the count at the
// moment of the call.
int CountObjects(Engine& e) {
    int n = 0;
    e.scene().ForEachObject([&](GameObject& o) { n += o.activeInHierarchy(); });
    return n;
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetEcho(false);
    // Declared before the engine so that it outlives it.
    HeadlessServices services;
    Engine engine(services.Services());
    BuildScene(engine);
    double t = 0;
    for (int i = 0; i < 120; ++i)
        engine.Frame(t += 1.0 / 60); // warm up: starts, first blinks
    // Read after the 120 warm-up frames (two seconds of engine time), which keeps building and
    // first-use allocations out of the average.
    const long before = gAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(t += 1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(gAllocations.load() - before) / double(frames);
    state.counters["active_objects"] = CountObjects(engine);
}
BENCHMARK(BM_EngineFrame);
} // namespace

int main(int argc, char** argv) {
    // Callgrind's total for the whole process includes set-up and warm-up; subtracting a run with
    // N = 100 from one with N = 600 leaves the cost of 500 frames.
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
        Log::SetEcho(false);
        HeadlessServices services;
        Engine engine(services.Services());
        BuildScene(engine);
        double t = 0;
        const long n = std::atol(argv[2]);
        for (int i = 0; i < 120; ++i)
            engine.Frame(t += 1.0 / 60);
        const long before = gAllocations.load();
        for (long i = 0; i < n; ++i)
            engine.Frame(t += 1.0 / 60);
        std::printf("frames %ld, active objects %d, allocations per frame %.3f\n", n, CountObjects(engine),
                    double(gAllocations.load() - before) / double(n));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
