#pragma once
#include "platform/Store.h"
#include <optional>
#include <string>
#include <vector>

// The settings kept as one text record (the browser's storage item): every Save writes the whole
// table in one write, so a closed tab leaves either the old or the new values. A record that
// cannot be read back is copied aside (never dropped) and logged, and the store starts empty,
// as the desktop's database does with a damaged file.
class RecordStore : public PendingStore {
  public:
    // Where the record lives.
    class Storage {
      public:
        virtual ~Storage() = default;
        // The stored text, or nullopt when there is none; `error` is set when the storage
        // itself cannot be read.
        virtual std::optional<std::string> Read(std::string& error) = 0;
        virtual bool Write(const std::string& text) = 0;
        // Keeps a damaged record somewhere else; returns where ("" when it could not).
        virtual std::string SetAside(const std::string& text) = 0;
    };

    explicit RecordStore(Storage& storage);

    void Save() override;
    // PlayerPrefs.Pending, .SetAside, .Readable and .SaveProblem in the script driver's `state`.
    void WriteState(StateWriter& w) const override;

    // Where a damaged record was copied, or "" when none was.
    const std::string& SetAsideAt() const { return setAside_; }

    // The record's text for a table, and back; nullopt for a text that is not such a record. An
    // entry that is neither a text nor a whole number is left out, named in `skipped`.
    static std::string Encode(const std::map<std::string, Entry>& entries);
    static std::optional<std::map<std::string, Entry>> Decode(const std::string& text,
                                                              std::vector<std::string>* skipped = nullptr);

  private:
    Storage& storage_;
    std::string setAside_;
    bool readable_ = true; // false: the storage could not be read; values last only this visit
};
