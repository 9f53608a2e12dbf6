#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    // The app is going to the background or quitting: one last, longer try at what is pending.
    virtual void Flush() { Save(); }
    // Why the values set since the last good save cannot be written, or empty while nothing
    // failed (what the player is told in play).
    virtual std::string_view SaveProblem() const { return {}; }
    virtual std::map<std::string, Entry> All() const = 0;
    // How the store stands (file mode, pending saves), for the script driver's `state`.
    virtual void WriteState(StateWriter&) const {}
};

// A store that writes its whole change at a save: the values as last saved, and those set since
// (kept when a save fails, so the next one tries again).
class PendingStore : public ISettingsStore {
  public:
    bool HasKey(const std::string& key) const override {
        return pending_.count(key) || committed_.count(key);
    }
    std::optional<Entry> Get(const std::string& key) const override;
    void Set(const std::string& key, Entry entry) override { pending_[key] = std::move(entry); }
    std::map<std::string, Entry> All() const override;
    std::string_view SaveProblem() const override { return saveProblem_; }

  protected:
    // After a save that wrote every pending value.
    void Commit();
    // After a save that wrote nothing: the values stay pending for the next one.
    void SaveFailed(std::string why) { saveProblem_ = std::move(why); }

    std::map<std::string, Entry> committed_;
    std::map<std::string, Entry> pending_;
    std::string saveProblem_;
};

// In memory only; what tests use.
class MemoryStore : public ISettingsStore {
  public:
    bool HasKey(const std::string& key) const override { return entries_.count(key) != 0; }
    std::optional<Entry> Get(const std::string& key) const override;
    void Set(const std::string& key, Entry entry) override { entries_[key] = std::move(entry); }
    void Save() override { ++saves_; }
    void Flush() override {} // nothing is ever pending
    std::map<std::string, Entry> All() const override { return entries_; }
    int Saves() const { return saves_; }

  private:
    std::map<std::string, Entry> entries_;
    int saves_ = 0;
};

// The game's door to the store an engine was given (what the engine's settings API is to game
// code).
class Prefs {
  public:
    explicit Prefs(ISettingsStore& store) : store_(&store) {}
    ISettingsStore& Backend() const { return *store_; }
    void Use(ISettingsStore& store) { store_ = &store; }
    bool HasKey(const std::string& key) const { return store_->HasKey(key); }
    // The integer entry under `key`. Absent: `fallback`. A text entry, or a number outside the
    // 32-bit range (a damaged store), is logged and also gives `fallback`.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    void SetInt(const std::string& key, int32_t value) { store_->Set(key, {false, value, {}}); }
    std::string GetString(const std::string& key) const; // absent or integer entry: ""
    void SetString(const std::string& key, const std::string& value) { store_->Set(key, {true, 0, value}); }
    void Save() { store_->Save(); }

  private:
    ISettingsStore* store_;
};
