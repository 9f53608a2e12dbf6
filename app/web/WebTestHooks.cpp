// The test build's hooks on the live game: the headless driver's scripts (also from the page's
// ?script= address), where an object is drawn, and the frame figures with the heap allocations
// a frame makes. Only the browser test's build links this file; the shipped page has none of it.
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "app/web/WebApp.h"
// Every heap allocation counted (the benchmarks' counter), so the test can see that a steady
// frame makes none.
#include "bench/AllocCounter.h"
#include "platform/Scene.h"
#include "platform/StateWriter.h"
#include <emscripten.h>
#include <sstream>
#include <string>

// The page's Module.runScript / .frameStats / .objectRect, and the address's ?script= run once
// the first frame is drawn (its answer in document.body.dataset.scriptResult).
// JavaScript inside: kept as written.
// clang-format off
EM_JS(void, js_install_test_hooks, (), {
    const text = f => JSON.parse(UTF8ToString(f()));
    Module.runScript = s => text(() => Module.ccall("web_run_script", "number", ["string"], [s]));
    Module.frameStats = () => text(() => Module._web_frame_stats());
    Module.objectRect = path => text(() => Module.ccall("web_object_rect", "number", ["string"], [path]));
    Module.holdFrames = hold => Module._web_hold_frames(hold ? 1 : 0);
    const script = new URLSearchParams(location.search).get("script");
    if (script) requestAnimationFrame(() => requestAnimationFrame(() => {
        document.body.dataset.scriptResult = JSON.stringify(Module.runScript(script));
    }));
});
// clang-format on

namespace {
const char* Answer(std::string text) {
    WebApp& app = *TheWebApp();
    app.reply = std::move(text);
    return app.reply.c_str();
}
} // namespace

void InstallTestHooks(WebApp& app) {
    app.allocationCount = [] { return gAllocations.load(std::memory_order_relaxed); };
    js_install_test_hooks();
}

extern "C" {
// Runs a script of the headless driver's language on the live game (frames it steps run at
// once); answers {"rc":N,"out":"...","err":"..."}.
EMSCRIPTEN_KEEPALIVE const char* web_run_script(const char* text) {
    WebApp* app = TheWebApp();
    if (!app) return "{\"rc\":2,\"out\":\"\",\"err\":\"the game has not started\"}";
    std::istringstream script(text ? text : "");
    std::ostringstream out, err;
    Options options; // the script driver's: 60 frames a second
    ScriptDriver driver(*app->engine, options, out, err);
    const int rc = driver.Run(script);
    return Answer("{\"rc\":" + std::to_string(rc) + ",\"out\":" + StateWriter::Quote(out.str()) +
                  ",\"err\":" + StateWriter::Quote(err.str()) + "}");
}

// Stops (1) or restarts (0) the page's frames: a test holds the game where a script left it, so
// no real time plays on while it reads the game or reloads the page.
EMSCRIPTEN_KEEPALIVE void web_hold_frames(int hold) {
    if (hold)
        emscripten_pause_main_loop();
    else
        emscripten_resume_main_loop();
}

// Where the one active object at `path` lies on the design canvas: {"x":..,"y":..,"w":..,"h":..,
// "tappable":..} (its centre and size, and whether a tap there presses its button now), or {}
// when there is not exactly one. Browser tests tap there.
EMSCRIPTEN_KEEPALIVE const char* web_object_rect(const char* path) {
    WebApp* app = TheWebApp();
    if (!app) return "{}";
    const auto active = app->engine->scene().FindActive(path ? path : "");
    if (active.size() != 1) return "{}";
    const WorldQuad q = WorldQuadOf(*active.front());
    StateWriter w;
    w.Real("x", q.center.x);
    w.Real("y", q.center.y);
    w.Real("w", q.size.x);
    w.Real("h", q.size.y);
    // Whether a tap at the centre would press this object's button now (nothing modal above it).
    const Button* hit = app->engine->HitTest(q.center);
    w.Bool("tappable", hit && hit->gameObject == active.front());
    return Answer(w.Json());
}

// The frames since the last call: {"frames":N,"meanMs":X,"maxMs":Y,"allocationsPerFrame":Z,
// "textRendersLastFrame":T}; starts counting afresh.
EMSCRIPTEN_KEEPALIVE const char* web_frame_stats() {
    WebApp* app = TheWebApp();
    if (!app) return "{}";
    const FrameStats s = app->stats;
    StateWriter w;
    w.Int("frames", s.frames);
    w.Real("meanMs", s.frames ? s.totalMs / double(s.frames) : 0.0);
    w.Real("maxMs", s.maxMs);
    w.Real("allocationsPerFrame", s.frames ? double(s.allocations) / double(s.frames) : 0.0);
    w.Int("textRendersLastFrame", app->renderer.textRendersLastFrame());
    app->stats = {};
    return Answer(w.Json());
}
}
