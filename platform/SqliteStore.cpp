#include "platform/SqliteStore.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Start-up may wait a while for another program to let go of the file; a save in play must not
// freeze the game, and keeps its values for the next save instead.
constexpr int kOpenBusyMs = 5000;
constexpr int kSaveBusyMs = 200;
constexpr int kBusyStepMs = 10;
// The last try as the app leaves: long enough for another program's write to end.
constexpr int kFlushBusyMs = 4000;
// Written and rolled back at opening: a prefs table that does not give these back as written
// (another shape, a column's type affinity, a trigger, a view) cannot hold the game's rows.
constexpr const char* kProbeKey = "\x01slotgame write probe";
// Damaged files moved aside within one second before the names run out.
constexpr int kMaxSetAsidesASecond = 1000;

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames `from` to `to` unless `to` already exists (then ec is file_exists).
bool MoveNoReplace(const std::string& from, const std::string& to, std::error_code& ec) {
    ec.clear();
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) { // EINVAL: a file system without it
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
#endif
    if (fs::exists(to, ec) || ec) {
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    fs::rename(from, to, ec);
    return !ec;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    const bool found = fs::exists(path, ec);
    return found || (ec && ec != std::errc::no_such_file_or_directory); // unknown counts as there
}

// The integrity check's verdict: "" for a sound file, else what it found.
int IntegrityCheck(sqlite3* db, std::string& problem) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            problem = text && std::string(text) == "ok"
                          ? ""
                          : "it fails the integrity check: " + std::string(text ? text : "");
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

const char* TypeName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real";
    case SQLITE_TEXT:
        return "a text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "NULL";
    }
}

// One row of prefs as an entry; false (with what is wrong) unless it is a text key with a value
// of the type its is_text flag names.
bool ReadRow(sqlite3_stmt* st, std::string& key, ISettingsStore::Entry& e, std::string& wrong) {
    const int keyType = sqlite3_column_type(st, 0);
    const int flagType = sqlite3_column_type(st, 1);
    const int64_t flag = sqlite3_column_int64(st, 1);
    const int valueColumn = flag == 1 ? 3 : 2;
    const int valueType = sqlite3_column_type(st, valueColumn);
    if (keyType != SQLITE_TEXT) {
        wrong = std::string("its key is ") + TypeName(keyType);
        return false;
    }
    key.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
               size_t(sqlite3_column_bytes(st, 0)));
    if (flagType != SQLITE_INTEGER || (flag != 0 && flag != 1)) {
        wrong = "\"" + key + "\" has an is_text of neither 0 nor 1";
        return false;
    }
    if (valueType != (flag == 1 ? SQLITE_TEXT : SQLITE_INTEGER)) {
        wrong = "\"" + key + "\" holds " + TypeName(valueType) + " as its " + (flag == 1 ? "text" : "number");
        return false;
    }
    e.isText = flag == 1;
    e.number = e.isText ? 0 : sqlite3_column_int64(st, 2);
    if (e.isText)
        e.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                      size_t(sqlite3_column_bytes(st, 3)));
    return true;
}
using Table = std::map<std::string, ISettingsStore::Entry>;

// The same value (a text entry's number and a number's text are no part of it).
bool SameEntry(const ISettingsStore::Entry* a, const ISettingsStore::Entry* b) {
    if (!a || !b) return a == b;
    return a->isText == b->isText && (a->isText ? a->text == b->text : a->number == b->number);
}

const ISettingsStore::Entry* Find(const Table& t, const std::string& key) {
    const auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

// The first key whose value the two tables do not share, as the log says it; "" when none.
std::string FirstDifference(const Table& expected, const Table& found) {
    auto show = [](const ISettingsStore::Entry* e) {
        return !e ? std::string("missing") : e->isText ? "\"" + e->text + "\"" : std::to_string(e->number);
    };
    for (const Table* side : {&expected, &found})
        for (const auto& [key, value] : *side) {
            const auto* want = Find(expected, key);
            const auto* got = Find(found, key);
            if (!SameEntry(want, got)) return "\"" + key + "\" is " + show(got) + ", not " + show(want);
        }
    return "";
}
} // namespace

std::string SqliteStore::NotAFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    switch (st.type()) {
    case fs::file_type::not_found:
    case fs::file_type::none:
    case fs::file_type::regular:
        return "";
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::character:
        return "a character device";
    case fs::file_type::block:
        return "a block device";
    case fs::file_type::fifo:
        return "a named pipe";
    case fs::file_type::socket:
        return "a socket";
    default:
        return "not a regular file";
    }
}

SqliteStore::SqliteStore(std::string path, BusyHook onBusy)
    : path_(std::move(path)), busyWaitMs_(kOpenBusyMs), onBusy_(std::move(onBusy)) {
    if (const std::string kind = NotAFile(path_); !kind.empty()) {
        Fail(path_ + " is " + kind + ", not a settings file");
        return;
    }
    // An absolute path: SQLite reads a name that starts with "file:" as a URI otherwise.
    std::error_code ec;
    dbPath_ = fs::absolute(path_, ec).string();
    if (ec || dbPath_.empty() || dbPath_[0] != '/') {
        Fail(path_ + " cannot be made a full path (" + ec.message() + ")");
        return;
    }
    Attempt a = Connect(dbPath_, true);
    if (a.result == Opened::Damaged && SetAside(a.why)) a = Connect(dbPath_, true);
    if (a.result == Opened::CannotWrite) {
        const Attempt read = ReadOnlyConnect();
        if (read.result == Opened::Ok) {
            Log::Error("settings store: " + path_ + " cannot be written (" + a.why +
                       "); playing with its values, saves are kept and tried again");
        } else if (read.result == Opened::Busy) {
            a = read;
        } else if (Exists(path_)) {
            Fail(path_ + " cannot be read (" + read.why + ")");
            return;
        } else {
            Log::Error("settings store: cannot create " + path_ + " (" + a.why +
                       "); saves are kept and tried again");
        }
    }
    if (a.result == Opened::Busy) {
        Fail(path_ + " is locked by another program (waited " + std::to_string(kOpenBusyMs / 1000) +
             " s): " + a.why);
        return;
    }
    if (!db_) return;
    Load();
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Everything is read; the next save opens the file again for writing.
        sqlite3_close(db_);
        db_ = nullptr;
    }
    RemovePrivateCopy();
}

SqliteStore::~SqliteStore() {
    if (db_) sqlite3_close(db_);
}

int SqliteStore::BusyWait(void* self, int attempt) {
    const auto* store = static_cast<const SqliteStore*>(self);
    if (attempt * kBusyStepMs >= store->busyWaitMs_) return 0;
    if (store->onBusy_)
        store->onBusy_(attempt);
    else
        sqlite3_sleep(kBusyStepMs);
    return 1;
}

SqliteStore::Attempt SqliteStore::Connect(const std::string& file, bool writable) {
    sqlite3* db = nullptr;
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    std::string problem;
    if (rc == SQLITE_OK) {
        sqlite3_busy_handler(db, &SqliteStore::BusyWait, this);
        rc = IntegrityCheck(db, problem);
    }
    if (rc == SQLITE_OK && problem.empty() && writable) {
        // A file the system will not let us write is opened read-only by SQLite without a word.
        if (sqlite3_db_readonly(db, "main") == 1)
            rc = SQLITE_READONLY;
        else if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
                 sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
                 sqlite3_exec(
                     db,
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, is_text INTEGER NOT NULL, "
                     "number INTEGER NOT NULL DEFAULT 0, text TEXT NOT NULL DEFAULT '')",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
            rc = sqlite3_extended_errcode(db);
    }
    if (rc == SQLITE_OK && problem.empty()) {
        db_ = db;
        if (!writable) return {Opened::Ok, ""};
        problem = WriteProbe(rc);
        if (problem.empty()) return {Opened::Ok, ""};
        db_ = nullptr;
        // A table that cannot hold the rows makes a store that cannot be written.
        if (rc == SQLITE_OK) rc = SQLITE_CONSTRAINT;
    }
    if (problem.empty()) problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (rc == SQLITE_READONLY) problem = "the file is read-only";
    sqlite3_close(db);
    switch (rc & 0xff) {
    case SQLITE_OK: // the integrity check spoke
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {Opened::Damaged, problem};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Opened::Busy, problem};
    default:
        return {Opened::CannotWrite, problem};
    }
}

// Why the prefs table cannot hold the game's rows as written, or "": two probe rows are written
// and read back inside a savepoint that is always rolled back.
std::string SqliteStore::WriteProbe(int& rc) {
    const std::string key = kProbeKey;
    const Table probe = {{key + " text", {true, 0, "0123"}}, {key + " number", {false, 5, ""}}};
    rc = sqlite3_exec(db_, "SAVEPOINT probe", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string why;
    if (!WriteRows(probe)) {
        why = std::string("the prefs table takes no row: ") + sqlite3_errmsg(db_);
    } else if (const auto back = ReadAll(false); !back) {
        why = std::string("the prefs table cannot be read: ") + sqlite3_errmsg(db_);
    } else {
        Table found;
        for (const auto& [k, v] : probe)
            if (const auto* e = Find(*back, k)) found[k] = *e;
        if (const std::string d = FirstDifference(probe, found); !d.empty())
            why = "the prefs table does not keep the game's rows as written (" + d + ")";
    }
    rc = why.empty() ? SQLITE_OK : sqlite3_extended_errcode(db_);
    sqlite3_exec(db_, "ROLLBACK TO probe", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE probe", nullptr, nullptr, nullptr);
    return why;
}

// A file in WAL mode needs its shared-memory index even to be read; where that cannot be made
// beside it (a read-only folder), the file and its WAL are copied to a private folder and read
// there, so no committed value is left out.
SqliteStore::Attempt SqliteStore::ReadOnlyConnect() {
    Attempt a = Connect(dbPath_, false);
    if (a.result == Opened::CannotWrite && Exists(path_)) {
        Attempt copy = ReadPrivateCopy();
        if (copy.result == Opened::Ok) return copy; // removed once it is read
        RemovePrivateCopy();
        a.why += "; a private copy could not be read either: " + copy.why;
    }
    return a;
}

void SqliteStore::RemovePrivateCopy() {
    if (readCopy_.empty()) return;
    std::error_code ec;
    fs::remove_all(readCopy_, ec);
    readCopy_.clear();
}

SqliteStore::Attempt SqliteStore::ReadPrivateCopy() {
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "slotgame-store-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) return {Opened::CannotWrite, "no private folder for a copy"};
    readCopy_ = folder;
    const std::string copy = folder + "/settings.db";
    for (const char* suffix : {"", "-wal"}) {
        if (*suffix && !Exists(dbPath_ + suffix)) continue;
        fs::copy_file(dbPath_ + suffix, copy + suffix, ec);
        if (ec) return {Opened::CannotWrite, "cannot copy " + path_ + suffix + ": " + ec.message()};
        fs::permissions(copy + suffix, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    return Connect(copy, false);
}

bool SqliteStore::SetAside(const std::string& why) {
    if (!Exists(path_)) return false;
    if (const std::string kind = NotAFile(path_); !kind.empty()) { // only ever a file of ours
        Fail(path_ + " is " + kind + ", not a settings file");
        return false;
    }
    // A name no earlier set-aside has: the second of two in the same second gets "-2".
    const std::string stamped = path_ + ".damaged-" + TimeStamp();
    std::string target;
    std::error_code ec;
    for (int n = 1; n <= kMaxSetAsidesASecond; ++n) {
        target = n == 1 ? stamped : stamped + "-" + std::to_string(n);
        if (MoveNoReplace(path_, target, ec) || ec != std::errc::file_exists) break;
    }
    if (ec) {
        Log::Error("settings store: " + path_ + " is damaged (" + why + ") and could not be moved aside (" +
                   ec.message() + "); values will not be kept");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec2;
        if (fs::is_regular_file(path_ + suffix, ec2)) MoveNoReplace(path_ + suffix, target + suffix, ec2);
    }
    setAside_ = target;
    Log::Error("settings store: " + path_ + " is damaged (" + why + "); kept as " + target +
               ", starting from defaults");
    return true;
}

void SqliteStore::Fail(const std::string& why) {
    fault_ = why;
    Log::Error("settings store: " + why);
}

void SqliteStore::Load() {
    LogForeignShape();
    // No table yet (a read-only new file), or one of another shape, already logged: empty.
    if (auto rows = ReadAll(true)) committed_ = std::move(*rows);
}

// Every row of prefs that is a text key with a value; nullopt when the table cannot be read.
std::optional<Table> SqliteStore::ReadAll(bool logSkipped) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, is_text, number, text FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    Table rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key, wrong;
        Entry e;
        if (ReadRow(st, key, e, wrong))
            rows[key] = std::move(e);
        else if (logSkipped)
            Log::Error("settings store: skipped a row of prefs in " + path_ +
                       " that is not a text key with a value: " + wrong);
    }
    if (rc != SQLITE_DONE) {
        Log::Error("settings store: reading " + path_ + " stopped: " + sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return std::nullopt;
    }
    sqlite3_finalize(st);
    return rows;
}

// A prefs table written by something else: say what it holds, as the rows are not ours to guess.
void SqliteStore::LogForeignShape() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &st, nullptr) != SQLITE_OK) return;
    std::string columns;
    int ours = 0;
    bool keyIsPrimary = false, otherPrimary = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        const bool primary = sqlite3_column_int(st, 5) != 0;
        columns += (columns.empty() ? "" : ", ") + name + (type && *type ? std::string(" ") + type : "") +
                   (primary ? " PRIMARY KEY" : "");
        if (name == "key" || name == "is_text" || name == "number" || name == "text") ++ours;
        if (primary) (name == "key" ? keyIsPrimary : otherPrimary) = true;
    }
    sqlite3_finalize(st);
    if (columns.empty() || (ours == 4 && keyIsPrimary && !otherPrimary)) return;
    Log::Error("settings store: table \"prefs\" in " + path_ + " has the columns (" + columns +
               ") rather than (key TEXT PRIMARY KEY, is_text, number, text)" +
               (ours == 4 ? "; each save replaces a key's rows" : "; its rows cannot be read"));
}

// Delete, then insert: a key keeps one row even in a prefs table without a primary key.
bool SqliteStore::WriteRows(const Table& rows) {
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* ins = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "INSERT INTO prefs (key, is_text, number, text) VALUES (?, ?, ?, ?)",
                                 -1, &ins, nullptr) == SQLITE_OK;
    for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
        sqlite3_bind_text(del, 1, it->first.c_str(), int(it->first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 1, it->first.c_str(), int(it->first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 2, it->second.isText ? 1 : 0);
        sqlite3_bind_int64(ins, 3, it->second.isText ? 0 : it->second.number);
        sqlite3_bind_text(ins, 4, it->second.text.c_str(), int(it->second.text.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(del) == SQLITE_DONE && sqlite3_step(ins) == SQLITE_DONE;
        sqlite3_reset(del);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
    return ok;
}

void SqliteStore::Save() {
    SaveWaiting(kSaveBusyMs);
}

void SqliteStore::Flush() {
    SaveWaiting(kFlushBusyMs);
}

// One transaction: the file must still hold what this store last read or wrote (else another
// program wrote since, and its values are not ours to overwrite), and must give back what was
// written before it is committed.
void SqliteStore::SaveWaiting(int busyMs) {
    if (pending_.empty()) return;
    auto failed = [&](const std::string& why) {
        Log::Error("settings store: save to " + path_ + " failed (" + why + "); " +
                   std::to_string(pending_.size()) + " values kept for the next save");
        SaveFailed(why);
    };
    if (!fault_.empty()) return failed(fault_);
    busyWaitMs_ = busyMs;
    if (!db_) {
        const Attempt a = Connect(dbPath_, true);
        if (a.result != Opened::Ok) return failed(a.why);
        Log::Info("settings store: " + path_ + " can be written again");
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed(sqlite3_errmsg(db_));
    std::string why;
    // Each step that fails gives the database's own message, so several branches read alike.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    if (const auto before = ReadAll(false); !before) {
        why = sqlite3_errmsg(db_);
    } else if (const std::string changed = FirstDifference(committed_, *before); !changed.empty()) {
        why = "another program changed the stored values since this game read them (" + changed +
              "); they are not written over, restart the game to play with them";
    } else if (!WriteRows(pending_)) {
        why = sqlite3_errmsg(db_);
    } else if (const auto after = ReadAll(false); !after) {
        why = sqlite3_errmsg(db_);
    } else if (const std::string wrong = FirstDifference(All(), *after); !wrong.empty()) {
        why = "the prefs table does not keep the values as written (" + wrong + ")";
    } else if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
    }
    if (!why.empty()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed(why);
    }
    Commit();
}

void SqliteStore::WriteState(StateWriter& w) const {
    w.Str("Path", path_);
    w.Bool("Writable", Writable());
    w.Int("Pending", int64_t(pending_.size()));
    w.Str("SaveProblem", saveProblem_);
    w.Str("SetAside", setAside_);
    w.Str("Fault", fault_);
}
