/*
 * Keeps the settings record in the browser's localStorage. Exceptions are caught on the JavaScript
 * side and come back as null or 0, which the methods turn into an error text, false or an empty
 * name. Texts from the page are copied and freed by Take.
 */
#include "platform/web/WebStorage.h"
#include "platform/Log.h"
#include <cstdlib>
#include <emscripten.h>

// Each returns a malloc'd UTF-8 text (freed here) or null.
// JavaScript inside: kept as written.
// clang-format off
EM_JS(char*, js_storage_read, (const char* item, int* failed), {
    try {
        const text = localStorage.getItem(UTF8ToString(item));
        // An item that was never written is no failure: Read then gives no text and leaves error
        // alone.
        if (text === null) return 0;
        // Counted in UTF-8 bytes plus the closing zero, not in characters: "é" needs 3.
        const size = lengthBytesUTF8(text) + 1, p = _malloc(size);
        stringToUTF8(text, p, size);
        return p;
    } catch (e) {
        console.warn("settings store: " + e);
        // Set only on failure, so the caller must start it at 0.
        HEAP32[failed >> 2] = 1;
        return 0;
    }
});
EM_JS(int, js_storage_write, (const char* item, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
        slotgame.saveRefused(false);
        return 1;
    } catch (e) {
        console.warn("settings store: " + e);
        slotgame.saveRefused(true);
        return 0;
    }
});
EM_JS(char*, js_storage_set_aside, (const char* item, const char* text), {
    try {
        // The time in the name keeps a later copy from replacing an earlier one.
        const name = UTF8ToString(item) + ".damaged-" + new Date().toISOString();
        localStorage.setItem(name, UTF8ToString(text));
        const size = lengthBytesUTF8(name) + 1, p = _malloc(size);
        stringToUTF8(name, p, size);
        return p;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace {
std::optional<std::string> Take(char* text) {
    // Null stays distinct from an empty text, which is a stored value.
    if (!text) return std::nullopt;
    std::string s(text);
    std::free(text);
    return s;
}
} // namespace

std::optional<std::string> LocalStorageRecord::Read(std::string& error) {
    int failed = 0;
    auto text = Take(js_storage_read(kItem, &failed));
    if (failed) error = "localStorage is not available";
    return text;
}

bool LocalStorageRecord::Write(const std::string& text) {
    if (closed_) {
        Log::Info("settings store: not written (the game plays in another tab now)");
        return true; // nothing of this page's is the player's record any more
    }
    return js_storage_write(kItem, text.c_str()) != 0;
}

std::string LocalStorageRecord::SetAside(const std::string& text) {
    return Take(js_storage_set_aside(kItem, text.c_str())).value_or("");
}
