/*
 * Turns the settings table into one versioned JSON text and back, and passes that text to and from
 * a Storage. The constructor reads it once and ends in one of four ways: storage unreadable, no
 * record, record decoded, or record damaged and set aside. Save encodes the table that All()
 * returns, not just the pending part, and commits only after the write has succeeded.
 */
#include "platform/RecordStore.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include <nlohmann/json.hpp>

namespace {
constexpr int kVersion = 1;
}

std::string RecordStore::Encode(const std::map<std::string, Entry>& entries) {
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [key, e] : entries) {
        if (e.isText)
            table[key] = {{"text", e.text}};
        else
            table[key] = {{"number", e.number}};
    }
    // An entry "a" holding 5 gives {"entries":{"a":{"number":5}},"version":1}. Decode refuses a
    // record with another version number as a whole.
    return nlohmann::json{{"version", kVersion}, {"entries", table}}.dump();
}

std::optional<std::map<std::string, ISettingsStore::Entry>>
RecordStore::Decode(const std::string& text, std::vector<std::string>* skipped) {
    // The false turns parse exceptions off: broken JSON comes back as a discarded value, which the
    // next line answers with nullopt.
    const auto record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return std::nullopt;
    const auto version = record.find("version"), table = record.find("entries");
    if (version == record.end() || *version != kVersion || table == record.end() || !table->is_object())
        return std::nullopt;
    std::map<std::string, Entry> entries;
    for (const auto& [key, value] : table->items()) {
        // One entry that is not a text or a whole number (a 3.0, a null) is left out on its own:
        // the rest of the record stays the player's.
        const auto t = value.is_object() && value.size() == 1 ? value.find("text") : value.end();
        // value.end() stands for "no such key", also when value is not an object at all. With the
        // size check {"number":7} passes, while an object holding both keys is skipped.
        const auto n = value.is_object() && value.size() == 1 ? value.find("number") : value.end();
        if (t != value.end() && t->is_string()) {
            entries[key] = {true, 0, t->get<std::string>()};
        } else if (n != value.end() && n->is_number_integer()) {
            entries[key] = {false, n->get<int64_t>(), {}};
        } else if (skipped) {
            // A key "a" whose value is null is reported as "a null".
            skipped->push_back(key + " " + value.dump());
        }
    }
    return entries;
}

RecordStore::RecordStore(Storage& storage) : storage_(storage) {
    std::string error;
    const auto text = storage_.Read(error);
    if (!error.empty()) {
        readable_ = false;
        Log::Error("settings store: cannot read the browser's storage (" + error +
                   "); values last only for this visit");
        return;
    }
    // Having no record yet is not an error: the table stays empty, and nothing is logged or set
    // aside.
    if (!text) return;
    std::vector<std::string> skipped;
    if (auto entries = Decode(*text, &skipped)) {
        committed_ = std::move(*entries);
        for (const auto& entry : skipped)
            Log::Error("settings store: skipped a damaged entry (" + entry + "); the others are kept");
        return;
    }
    setAside_ = storage_.SetAside(*text);
    Log::Error("settings store: the saved record is damaged; " +
               (setAside_.empty() ? std::string("it could not be kept aside")
                                  : "kept aside as \"" + setAside_ + "\"") +
               "; starting from defaults");
}

void RecordStore::Save() {
    if (pending_.empty()) return;
    auto all = All();
    if (!storage_.Write(Encode(all))) {
        Log::Error("settings store: save failed (the browser's storage refused the record)");
        SaveFailed("the browser's storage refused the record");
        return; // keep the pending values; the next save tries again
    }
    Commit();
}

void RecordStore::WriteState(StateWriter& w) const {
    w.Int("Pending", int64_t(pending_.size()));
    w.Str("SetAside", setAside_);
    w.Bool("Readable", readable_);
    w.Str("SaveProblem", saveProblem_);
}
