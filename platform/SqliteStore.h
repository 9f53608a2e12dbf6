#pragma once
#include "platform/Store.h"
#include <functional>
#include <map>
#include <optional>

// One SQLite database file. Save() commits every pending set in one transaction, so a crash at
// any moment leaves either the old or the new values.
//
// Opening never gives up the player's data:
// - a file that is not a database or fails the integrity check is damaged: it is moved aside
//   (kept, never deleted) and the store starts empty;
// - a file that another program holds locked is waited for;
// - a file that cannot be written (full disk, read-only file or folder, a prefs table that does
//   not keep the game's rows as written) is read with every committed value, its WAL too (from
//   a private copy where the folder allows no index beside it); saves then fail, are logged and
//   stay pending, and every later save tries to write again;
// - a save never writes over values that changed in the file since this store read or wrote
//   them (another program's), and is only done when what it wrote reads back as written;
// - the path is always a path, never an SQLite URI;
// - a path that names no regular file (a folder, a device), a file that stays locked and one
//   that cannot be read at all are a Fault(): the app stops with it rather than play over data
//   it could not see.
class SqliteStore : public PendingStore {
  public:
    // Called with the attempt number each time the file is found locked, in place of the wait
    // between attempts: tests release the lock here instead of sleeping.
    using BusyHook = std::function<void(int attempt)>;
    explicit SqliteStore(std::string path, BusyHook onBusy = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void Save() override;
    // One last, longer try (the app is leaving): waits up to a few seconds for a locked file.
    void Flush() override;
    void WriteState(StateWriter& w) const override;

    // What the path names when it is something other than a regular file or nothing ("a
    // folder", "a character device", ...), else "".
    static std::string NotAFile(const std::string& path);

    // A save can be written now (false while the file is read-only, the disk full, ...).
    bool Writable() const { return db_ != nullptr; }
    size_t PendingCount() const { return pending_.size(); }
    // Where a damaged file was moved, or "" when none was.
    const std::string& SetAsidePath() const { return setAside_; }
    // Why the store cannot be used at all, or "" when it can.
    const std::string& Fault() const { return fault_; }

  private:
    enum class Opened { Ok, Damaged, Busy, CannotWrite };
    struct Attempt {
        Opened result;
        std::string why;
    };
    Attempt Connect(const std::string& file, bool writable);
    Attempt ReadOnlyConnect();
    Attempt ReadPrivateCopy();
    void RemovePrivateCopy();
    std::string WriteProbe(int& rc);
    bool WriteRows(const std::map<std::string, Entry>& rows);
    std::optional<std::map<std::string, Entry>> ReadAll(bool logSkipped);
    void SaveWaiting(int busyMs);
    static int BusyWait(void* self, int attempt);
    bool SetAside(const std::string& why);
    void Fail(const std::string& why);
    void Load();
    void LogForeignShape();

    std::string path_;   // as given, for messages
    std::string dbPath_; // absolute, what SQLite opens (never read as a URI)
    std::string setAside_;
    std::string fault_;
    std::string readCopy_; // the private folder a read-only store is read from, while it is
    struct sqlite3* db_ = nullptr;
    int busyWaitMs_ = 0;
    BusyHook onBusy_;
};
