/*
 * Reads typed settings and layers unsaved values over saved ones. Prefs turns an entry into a
 * plain integer or string and falls back when it is absent or of the wrong type. PendingStore
 * looks in the pending values first, then in the committed ones, and Commit folds the first into
 * the second.
 */
#include "platform/Store.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include <limits>

std::optional<ISettingsStore::Entry> MemoryStore::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

int32_t Prefs::GetInt(const std::string& key, int32_t fallback) const {
    auto e = store_->Get(key);
    if (!e) return fallback;
    // Null means the number is usable. 2147483648, one past the 32-bit maximum, is reported
    // instead of being cut down by the cast.
    const char* damage =
        e->isText ? "a text, not an integer"
        : e->number < std::numeric_limits<int32_t>::min() || e->number > std::numeric_limits<int32_t>::max()
            ? "a number beyond 32 bits"
            : nullptr;
    if (!damage) return static_cast<int32_t>(e->number);
    Log::Error("settings store: \"" + key + "\" holds " + damage + " (" +
               (e->isText ? "\"" + e->text + "\"" : std::to_string(e->number)) + "); using " +
               std::to_string(fallback));
    return fallback;
}
std::string Prefs::GetString(const std::string& key) const {
    auto e = store_->Get(key);
    return e && e->isText ? e->text : std::string();
}

std::optional<ISettingsStore::Entry> PendingStore::Get(const std::string& key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (auto it = committed_.find(key); it != committed_.end()) return it->second;
    return std::nullopt;
}

std::map<std::string, ISettingsStore::Entry> PendingStore::All() const {
    auto all = committed_;
    for (auto& [k, v] : pending_)
        all[k] = v;
    return all;
}

void PendingStore::Commit() {
    // The values are moved out, so pending_ must be cleared right after: Get would otherwise find
    // the emptied entries first.
    for (auto& [k, v] : pending_)
        committed_[k] = std::move(v);
    pending_.clear();
    saveProblem_.clear();
}
