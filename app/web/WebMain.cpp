// The browser build's entry: the web backends given to the engine as app/main.cpp gives the SDL
// ones, the start-up scene built, and frames run on the browser's animation frame. The page
// starts it (callMain) once it holds the game's lock, so the record is read by the one tab that
// plays; it calls the exported web_* functions for input, visibility, saving and handing over.
#include "app/web/WebApp.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/ScriptCommands.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include <algorithm>
#include <cstdlib>
#include <emscripten.h>
#include <unistd.h>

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
WebApp*& App() {
    static WebApp* app = nullptr; // set once by main(); lives as long as the page
    return app;
}

// 64 bits from the browser's cryptographic source (getentropy is crypto.getRandomValues here).
uint64_t CryptoSeed() {
    uint64_t seed = 0;
    if (getentropy(&seed, sizeof seed) != 0) Log::Error("page: no cryptographic random source");
    return seed;
}

// Engine time follows the page's clock from wherever the engine is (a script may have stepped
// it ahead); a long pause (a hidden tab) counts as one short frame, as the engine's catch-up
// limit would anyway.
void Tick() {
    WebApp& app = *App();
    if (!app.playing) return;
    const double now = emscripten_get_now() / 1000.0;
    const double dt = app.lastFrame < 0 ? 0.0 : std::clamp(now - app.lastFrame, 0.0, 0.25);
    app.lastFrame = now;
    const long allocationsBefore = app.allocationCount ? app.allocationCount() : 0;
    app.engine->Frame(app.engine->clock() + dt);
    const double ms = emscripten_get_now() - now * 1000.0;
    app.stats.frames++;
    app.stats.totalMs += ms;
    app.stats.maxMs = std::max(app.stats.maxMs, ms);
    if (app.allocationCount) app.stats.allocations += app.allocationCount() - allocationsBefore;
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

void Save(WebApp& app) {
    if (app.playing) app.store.Save();
}
} // namespace

WebApp* TheWebApp() {
    return App();
}

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_pointer(int down, float x, float y) {
    if (WebApp* app = App(); app && app->playing) app->page.Pointer(down != 0, {x, y});
}
EMSCRIPTEN_KEEPALIVE void web_key(int code) {
    if (WebApp* app = App(); app && app->playing) app->page.KeyDown(KeyFor(code));
}
// Page hidden / shown; hidden, what the game holds is saved at once (the tab may never come back).
EMSCRIPTEN_KEEPALIVE void web_visible(int visible) {
    WebApp* app = App();
    if (!app || !app->playing) return;
    app->page.Visible(visible != 0);
    if (!visible) Save(*app);
}
// The page goes away (pagehide), or a failed save is tried again: whatever is pending is written.
EMSCRIPTEN_KEEPALIVE void web_save() {
    if (WebApp* app = App()) Save(*app);
}
// Another tab asked to play: this one saves what it holds, then stops playing and writing for
// good (the page lets go of the game's lock after this returns).
EMSCRIPTEN_KEEPALIVE void web_hand_over() {
    WebApp* app = App();
    if (!app || !app->playing) return;
    Save(*app);
    app->playing = false;
    app->storage.Close();
    app->audio.SetPaused(true);
    emscripten_pause_main_loop();
    Log::Info("page: the game was handed to another tab; this one writes nothing more");
}
}

int main() {
    Log::SetEcho(true);
    const std::string locale = WebPage::Locale();
    Log::Info("page: language " + (locale.empty() ? std::string("unknown") : locale));

    App() = new WebApp; // reads the record: the page holds the game's lock by now
    WebApp& app = *App();
    EngineServices services;
    services.store = &app.store;
    services.audio = &app.audio;
    services.device = &app.page;
    services.adNetworks = &app.adNetworks;
    services.language = locale.empty() ? SystemLanguage::English : DeviceSystem::LanguageFromLocale(locale);
    app.engine = std::make_unique<Engine>(services);
    // One seed of its own for each stream, as the desktop draws them: the cosmetic stream shows
    // on screen, so nothing learnt from it may tell the outcome stream.
    app.outcomeSeed = CryptoSeed();
    app.cosmeticSeed = CryptoSeed();
    app.engine->context().outcome.Seed(app.outcomeSeed);
    app.engine->context().cosmetic.Seed(app.cosmeticSeed);
    app.page.Attach(*app.engine);
    app.engine->SetRenderer(&app.renderer);

    // The ad settings go to the engine's networks, before its first frame.
    char* ads = js_ads_settings();
    const std::string settings = ads;
    std::free(ads);
    for (size_t at = 0; at < settings.size();) {
        const size_t comma = std::min(settings.find(',', at), settings.size());
        const std::string setting = settings.substr(at, comma - at);
        if (const auto* command = ScriptCommands::Find("ads"); command && !setting.empty())
            if (auto e = (*command)(app.engine->context(), {setting}); !e.empty())
                Log::Error("page: ?ads=" + setting + ": " + e);
        at = comma + 1;
    }

    StateRegistry::Add([](EngineContext&, StateWriter& w) {
        const WebApp& app = *App();
        w.Begin("WebPage");
        w.Bool("foreground", app.page.foreground());
        w.Real("density", app.renderer.density());
        w.Int("textRendersLastFrame", app.renderer.textRendersLastFrame());
        w.Begin("WebApp");
        w.Bool("Playing", app.playing);
        w.Str("OutcomeSeed", std::to_string(app.outcomeSeed));
        w.Str("CosmeticSeed", std::to_string(app.cosmeticSeed));
    });
    InstallTestHooks(app);
    StartupScene::Build();
    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}
