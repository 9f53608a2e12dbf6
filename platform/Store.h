#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

class StateWriter;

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
    // How the store stands (file mode, pending saves), for the script driver's `state`.
    virtual void WriteState(StateWriter&) const {}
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

// The game's door to the store (what the engine's settings API is to game code).
struct PlayerPrefs {
    static void Use(ISettingsStore* store);
    static ISettingsStore& Backend();
    static bool HasKey(const std::string& key);
    // The integer entry under `key`. Absent: `fallback`. A text entry, or a number outside the
    // 32-bit range (a damaged store), is logged and also gives `fallback`.
    static int32_t GetInt(const std::string& key, int32_t fallback = 0);
    static void SetInt(const std::string& key, int32_t value);
    static std::string GetString(const std::string& key);   // absent or integer entry: ""
    static void SetString(const std::string& key, const std::string& value);
    static void Save();
};
