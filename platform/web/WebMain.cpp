// The browser build's entry: the web backends given to the engine as app/main.cpp gives the SDL
// ones, the start-up scene built, and frames run on the browser's animation frame. The page
// calls the exported web_* functions for input, visibility and the script driver.
#include "app/Options.h"
#include "app/ScriptDriver.h"
// Every heap allocation counted (the benchmarks' counter), so the page can see that a steady
// frame makes none.
#include "bench/AllocCounter.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RecordStore.h"
#include "platform/Render.h"
#include "platform/ScriptCommands.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "platform/adnet/Networks.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebRenderer.h"
#include "platform/web/WebStorage.h"
#include <algorithm>
#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <sstream>

// The page address's ?ads=KEY=VALUE,... (the desktop's --ads), as a malloc'd text.
// JavaScript inside: kept as written.
// clang-format off
EM_JS(char*, js_ads_settings, (), {
    const text = new URLSearchParams(location.search).get("ads") || "";
    const size = lengthBytesUTF8(text) + 1, p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
// clang-format on

namespace {
// The frame time the page reads per screen (web_frame_stats).
struct FrameStats {
    long long frames = 0, allocations = 0;
    double totalMs = 0, maxMs = 0;
};

struct WebApp {
    LocalStorageRecord storage;
    RecordStore store{storage};
    WebAudio audio;
    WebPage page{audio};
    adnet::Networks adNetworks;
    std::unique_ptr<Engine> engine; // given the services above
    WebRenderer renderer;
    Options options; // the script driver's: 60 frames a second
    double lastFrame = -1;
    FrameStats stats;
    std::string reply; // the last answer handed to the page
};
WebApp* gApp = nullptr;

// Engine time follows the page's clock from wherever the engine is (a script may have stepped
// it ahead); a long pause (a hidden tab) counts as one short frame, as the engine's catch-up
// limit would anyway.
void Tick() {
    WebApp& app = *gApp;
    const double now = emscripten_get_now() / 1000.0;
    const double dt = app.lastFrame < 0 ? 0.0 : std::clamp(now - app.lastFrame, 0.0, 0.25);
    app.lastFrame = now;
    const long long allocationsBefore = gAllocations.load(std::memory_order_relaxed);
    app.engine->Frame(app.engine->clock() + dt);
    const double ms = emscripten_get_now() - now * 1000.0;
    app.stats.frames++;
    app.stats.totalMs += ms;
    app.stats.maxMs = std::max(app.stats.maxMs, ms);
    app.stats.allocations += gAllocations.load(std::memory_order_relaxed) - allocationsBefore;
}

Key KeyFor(int code) {
    switch (code) {
    case 1:
        return Key::Space;
    case 2:
        return Key::Escape;
    case 3:
        return Key::Enter;
    case 4:
        return Key::Back;
    default:
        return Key::None;
    }
}
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_pointer(int down, float x, float y) {
    if (gApp) gApp->page.Pointer(down != 0, {x, y});
}
EMSCRIPTEN_KEEPALIVE void web_key(int code) {
    if (gApp) gApp->page.KeyDown(KeyFor(code));
}
EMSCRIPTEN_KEEPALIVE void web_visible(int visible) {
    if (gApp) gApp->page.Visible(visible != 0);
}

// Runs a script of the headless driver's language on the live game (frames it steps run at
// once); answers {"rc":N,"out":"...","err":"..."}.
EMSCRIPTEN_KEEPALIVE const char* web_run_script(const char* text) {
    if (!gApp) return "{\"rc\":2,\"out\":\"\",\"err\":\"the game has not started\"}";
    std::istringstream script(text ? text : "");
    std::ostringstream out, err;
    ScriptDriver driver(*gApp->engine, gApp->options, out, err);
    const int rc = driver.Run(script);
    gApp->reply = "{\"rc\":" + std::to_string(rc) + ",\"out\":" + StateWriter::Quote(out.str()) +
                  ",\"err\":" + StateWriter::Quote(err.str()) + "}";
    return gApp->reply.c_str();
}

// Where the one active object at `path` lies on the design canvas: {"x":..,"y":..,"w":..,"h":..,
// "tappable":..} (its centre and size, and whether a tap there presses its button now), or {}
// when there is not exactly one. Browser tests tap there.
EMSCRIPTEN_KEEPALIVE const char* web_object_rect(const char* path) {
    if (!gApp) return "{}";
    const auto active = gApp->engine->scene().FindActive(path ? path : "");
    if (active.size() != 1) return "{}";
    const WorldQuad q = WorldQuadOf(*active.front());
    StateWriter w;
    w.Real("x", q.center.x);
    w.Real("y", q.center.y);
    w.Real("w", q.size.x);
    w.Real("h", q.size.y);
    // Whether a tap at the centre would press this object's button now (nothing modal above it).
    const Button* hit = gApp->engine->HitTest(q.center);
    w.Bool("tappable", hit && hit->gameObject == active.front());
    gApp->reply = w.Json();
    return gApp->reply.c_str();
}

// The frames since the last call: {"frames":N,"meanMs":X,"maxMs":Y,"allocationsPerFrame":Z,
// "textRendersLastFrame":T}; starts counting afresh.
EMSCRIPTEN_KEEPALIVE const char* web_frame_stats() {
    if (!gApp) return "{}";
    const FrameStats s = gApp->stats;
    StateWriter w;
    w.Int("frames", s.frames);
    w.Real("meanMs", s.frames ? s.totalMs / double(s.frames) : 0.0);
    w.Real("maxMs", s.maxMs);
    w.Real("allocationsPerFrame", s.frames ? double(s.allocations) / double(s.frames) : 0.0);
    w.Int("textRendersLastFrame", gApp->renderer.textRendersLastFrame());
    gApp->reply = w.Json();
    gApp->stats = {};
    return gApp->reply.c_str();
}
}

int main() {
    Log::SetEcho(true);
    const std::string locale = WebPage::Locale();
    Log::Info("page: language " + (locale.empty() ? std::string("unknown") : locale));

    gApp = new WebApp; // lives as long as the page
    EngineServices services;
    services.store = &gApp->store;
    services.audio = &gApp->audio;
    services.device = &gApp->page;
    services.adNetworks = &gApp->adNetworks;
    services.seed = uint64_t(emscripten_get_now() * 1000.0) ^ uint64_t(emscripten_random() * 4294967296.0);
    services.language = locale.empty() ? SystemLanguage::English : DeviceSystem::LanguageFromLocale(locale);
    gApp->engine = std::make_unique<Engine>(services);
    gApp->page.Attach(*gApp->engine);
    gApp->engine->SetRenderer(&gApp->renderer);

    // The ad settings go to the engine's networks, before its first frame.
    char* ads = js_ads_settings();
    const std::string settings = ads;
    std::free(ads);
    for (size_t at = 0; at < settings.size();) {
        const size_t comma = std::min(settings.find(',', at), settings.size());
        const std::string setting = settings.substr(at, comma - at);
        if (const auto* command = ScriptCommands::Find("ads"); command && !setting.empty())
            if (auto e = (*command)(gApp->engine->context(), {setting}); !e.empty())
                Log::Error("page: ?ads=" + setting + ": " + e);
        at = comma + 1;
    }

    StateRegistry::Add([](EngineContext&, StateWriter& w) {
        w.Begin("WebPage");
        w.Bool("foreground", gApp->page.foreground());
        w.Real("density", gApp->renderer.density());
        w.Int("textRendersLastFrame", gApp->renderer.textRendersLastFrame());
    });
    StartupScene::Build();
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}
