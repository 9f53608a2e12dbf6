#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The device's key-value settings store. Entries are typed (integer or text). A set is only
// durable after Save(), as on a phone.
class ISettingsStore {
public:
    struct Entry {
        bool isText = false;
        int64_t number = 0;
        std::string text;
    };
    virtual ~ISettingsStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<Entry> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, Entry entry) = 0;
    virtual void Save() = 0;
    virtual std::map<std::string, Entry> All() const = 0;
};

// In memory only; what tests use.
class MemoryStore : public ISettingsStore {
public:
    bool HasKey(const std::string& key) const override { return entries_.count(key) != 0; }
    std::optional<Entry> Get(const std::string& key) const override;
    void Set(const std::string& key, Entry entry) override { entries_[key] = std::move(entry); }
    void Save() override { ++saves_; }
    std::map<std::string, Entry> All() const override { return entries_; }
    int Saves() const { return saves_; }

private:
    std::map<std::string, Entry> entries_;
    int saves_ = 0;
};

// One SQLite database file. Save() commits every pending set in one transaction, so a crash at
// any moment leaves either the old or the new values. A file that cannot be opened or fails the
// integrity check is moved aside (never deleted) and the store starts empty.
class SqliteStore : public ISettingsStore {
public:
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::optional<Entry> Get(const std::string& key) const override;
    void Set(const std::string& key, Entry entry) override;
    void Save() override;
    std::map<std::string, Entry> All() const override;

    bool IsOpen() const { return db_ != nullptr; }
    // Where a damaged file was moved, or "" when none was.
    const std::string& SetAsidePath() const { return setAside_; }

private:
    bool Open();
    void SetAside(const std::string& why);
    void Load();

    std::string path_;
    std::string setAside_;
    struct sqlite3* db_ = nullptr;
    std::map<std::string, Entry> committed_;
    std::map<std::string, Entry> pending_;
};

// The game's door to the store an engine was given (what the engine's settings API is to game
// code).
class Prefs {
public:
    explicit Prefs(ISettingsStore& store) : store_(&store) {}
    ISettingsStore& Backend() const { return *store_; }
    void Use(ISettingsStore& store) { store_ = &store; }
    bool HasKey(const std::string& key) const { return store_->HasKey(key); }
    int32_t GetInt(const std::string& key) const;          // absent or text entry: 0
    void SetInt(const std::string& key, int32_t value) { store_->Set(key, {false, value, {}}); }
    std::string GetString(const std::string& key) const;   // absent or integer entry: ""
    void SetString(const std::string& key, const std::string& value) { store_->Set(key, {true, 0, value}); }
    void Save() { store_->Save(); }

private:
    ISettingsStore* store_;
};
