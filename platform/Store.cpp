#include "platform/Store.h"
#include "platform/Log.h"
#include <cstdio>
#include <ctime>
#include <filesystem>
#ifndef __EMSCRIPTEN__
#include <sqlite3.h>
#endif

std::optional<ISettingsStore::Entry> MemoryStore::Get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

// The browser has no SQLite: the web build keeps its store in the page's storage instead.
#ifndef __EMSCRIPTEN__
namespace {
bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    Log::Error(std::string("settings store: ") + (err ? err : "error") + " in: " + sql);
    sqlite3_free(err);
    return false;
}
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
} // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    if (!Open()) {
        SetAside("it could not be opened");
        if (!Open()) Log::Error("settings store: cannot create " + path_ + "; values will not be kept");
    }
    if (db_) Load();
}

SqliteStore::~SqliteStore() {
    if (db_) sqlite3_close(db_);
}

bool SqliteStore::Open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    bool ok = false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = text && std::string(text) == "ok";
    }
    sqlite3_finalize(st);
    ok = ok && Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=FULL") &&
         Exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, is_text INTEGER NOT NULL, "
                   "number INTEGER NOT NULL DEFAULT 0, text TEXT NOT NULL DEFAULT '')");
    if (!ok) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    return ok;
}

void SqliteStore::SetAside(const std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    const std::string target = path_ + ".damaged-" + TimeStamp();
    fs::rename(path_, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec2;
        if (fs::exists(path_ + suffix, ec2)) fs::rename(path_ + suffix, target + suffix, ec2);
    }
    if (ec) {
        Log::Error("settings store: " + path_ + " is unusable (" + why + ") and could not be moved aside: " +
                   ec.message());
        return;
    }
    setAside_ = target;
    Log::Error("settings store: " + path_ + " is unusable (" + why + "); kept as " + target +
               ", starting from defaults");
}

void SqliteStore::Load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, is_text, number, text FROM prefs", -1, &st, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Entry e;
        e.isText = sqlite3_column_int(st, 1) != 0;
        e.number = sqlite3_column_int64(st, 2);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        e.text = text ? text : "";
        committed_[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = std::move(e);
    }
    sqlite3_finalize(st);
}

bool SqliteStore::HasKey(const std::string& key) const { return pending_.count(key) || committed_.count(key); }

std::optional<ISettingsStore::Entry> SqliteStore::Get(const std::string& key) const {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (auto it = committed_.find(key); it != committed_.end()) return it->second;
    return std::nullopt;
}

void SqliteStore::Set(const std::string& key, Entry entry) { pending_[key] = std::move(entry); }

void SqliteStore::Save() {
    if (pending_.empty()) return;
    if (!db_) {
        for (auto& [k, v] : pending_) committed_[k] = v;
        pending_.clear();
        return;
    }
    if (!Exec(db_, "BEGIN IMMEDIATE")) return;
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, is_text, number, text) VALUES (?, ?, ?, ?)",
                                 -1, &st, nullptr) == SQLITE_OK;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        sqlite3_bind_text(st, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, it->second.isText ? 1 : 0);
        sqlite3_bind_int64(st, 3, it->second.number);
        sqlite3_bind_text(st, 4, it->second.text.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (!ok || !Exec(db_, "COMMIT")) {
        Log::Error(std::string("settings store: save failed: ") + sqlite3_errmsg(db_));
        Exec(db_, "ROLLBACK");
        return;  // keep the pending values; the next save tries again
    }
    for (auto& [k, v] : pending_) committed_[k] = std::move(v);
    pending_.clear();
}

std::map<std::string, ISettingsStore::Entry> SqliteStore::All() const {
    auto all = committed_;
    for (auto& [k, v] : pending_) all[k] = v;
    return all;
}

#endif

namespace {
ISettingsStore*& Current() {
    static MemoryStore fallback;
    static ISettingsStore* current = &fallback;
    return current;
}
} // namespace

void PlayerPrefs::Use(ISettingsStore* store) {
    static MemoryStore detached;
    Current() = store ? store : &detached;
}
ISettingsStore& PlayerPrefs::Backend() { return *Current(); }
bool PlayerPrefs::HasKey(const std::string& key) { return Current()->HasKey(key); }
int32_t PlayerPrefs::GetInt(const std::string& key) {
    auto e = Current()->Get(key);
    return e && !e->isText ? static_cast<int32_t>(e->number) : 0;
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
