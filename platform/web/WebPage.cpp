#include "platform/web/WebPage.h"
#include "platform/Engine.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include <cstdlib>
#include <emscripten.h>

// JavaScript inside: kept as written.
// clang-format off
EM_JS(char*, js_locale, (), {
    const locale = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const size = lengthBytesUTF8(locale) + 1, p = _malloc(size);
    stringToUTF8(locale, p, size);
    return p;
});
EM_JS(void, js_open_link, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, js_keep_awake, (int awake), { slotgame.keepAwake(!!awake); });
EM_JS(void, js_quit, (), { slotgame.quit(); });

void WebPage::Pointer(bool down, Vec2 p) {
    if (!engine_) return;
    if (down) engine_->PointerDown(p);
    else engine_->PointerUp(p);
}

void WebPage::KeyDown(Key key) {
    if (!engine_) return;
    // Escape on a desktop and the phone's back gesture close the same things: a screen whose
    // exit answers to one of them answers to both.
    if ((key == Key::Escape || key == Key::Back) && !engine_->ButtonForKey(key))
        key = key == Key::Escape ? Key::Back : Key::Escape;
    if (key != Key::None) engine_->PressKey(key);
}

void WebPage::Visible(bool visible) {
    if (visible == foreground_ || !engine_) return;
    foreground_ = visible;
    // Silent at once when hidden; shown again, the sound returns only if the game has not muted it.
    Engine& engine = *engine_;
    audio_.SetPaused(!visible || engine.context().audio.pause());
    engine.Post([&engine, visible] { engine.context().device.NotifyAppState(visible); });
}

void WebPage::SetResolution(int width, int height, bool fullScreen) {
    // The page always letterboxes the design canvas into the viewport.
    Log::Info("page: resolution " + std::to_string(width) + "x" + std::to_string(height) +
              (fullScreen ? " full screen" : "") + " requested");
}

void WebPage::SetSleepTimeout(int timeout) { js_keep_awake(timeout == DeviceSystem::NeverSleep); }

void WebPage::OpenLink(const std::string& url) { js_open_link(url.c_str()); }

void WebPage::Quit() {
    // A page cannot close its own tab: the game is saved and the page tells the player so.
    Log::Info("page: quit asked; the game is saved and the tab stays open until the player closes it");
    js_quit();
}

std::string WebPage::Locale() {
    char* text = js_locale();
    std::string locale = text ? text : "";
    std::free(text);
    return locale;
}

// clang-format on