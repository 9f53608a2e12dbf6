#include "platform/Store.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include <limits>

std::optional<ISettingsStore::Entry> MemoryStore::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

namespace {
ISettingsStore*& Current() {
    static MemoryStore fallback;
    static ISettingsStore* current = &fallback;
    return current;
}

const bool registered = [] {
    StateRegistry::Add([](StateWriter& w) {
        w.Begin("PlayerPrefs");
        Current()->WriteState(w);
    });
    return true;
}();
} // namespace

void PlayerPrefs::Use(ISettingsStore* store) {
    static MemoryStore detached;
    Current() = store ? store : &detached;
}
ISettingsStore& PlayerPrefs::Backend() { return *Current(); }
bool PlayerPrefs::HasKey(const std::string& key) { return Current()->HasKey(key); }
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t fallback) {
    auto e = Current()->Get(key);
    if (!e) return fallback;
    const char* damage = e->isText ? "a text, not an integer"
                         : e->number < std::numeric_limits<int32_t>::min() ||
                                 e->number > std::numeric_limits<int32_t>::max()
                             ? "a number beyond 32 bits"
                             : nullptr;
    if (!damage) return static_cast<int32_t>(e->number);
    Log::Error("settings store: \"" + key + "\" holds " + damage + " (" +
               (e->isText ? "\"" + e->text + "\"" : std::to_string(e->number)) + "); using " +
               std::to_string(fallback));
    return fallback;
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Current()->Set(key, {false, value, {}}); }
std::string PlayerPrefs::GetString(const std::string& key) {
    auto e = Current()->Get(key);
    return e && e->isText ? e->text : std::string();
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Current()->Set(key, {true, 0, value});
}
void PlayerPrefs::Save() { Current()->Save(); }
