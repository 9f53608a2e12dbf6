/*
 * Runs RecordStore against an in-memory storage that can fail on request. Values set in a store
 * stay pending until Save writes the whole record as one text, and a second store opened on the
 * same storage shows what really persisted. The other tests cover damaged records, single damaged
 * entries, unreadable storage and refused writes, checking the log and the written state as well
 * as the values.
 */
#include "platform/RecordStore.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include <climits>
#include <gtest/gtest.h>

namespace {
// The browser's storage item, in memory: what was written, how often, and what was set aside.
class FakeStorage : public RecordStore::Storage {
  public:
    // Stays without a value until the first accepted write, which lets a test tell "nothing
    // written" from an empty text.
    std::optional<std::string> item;
    std::string readError;
    bool refuseWrites = false;
    int writes = 0;
    std::vector<std::string> setAside;

    std::optional<std::string> Read(std::string& error) override {
        // The item is returned even when an error is set, so a test can offer a good record
        // together with a read failure.
        error = readError;
        return item;
    }
    bool Write(const std::string& text) override {
        // A refused write is not counted and leaves the old item in place.
        if (refuseWrites) return false;
        ++writes;
        item = text;
        return true;
    }
    std::string SetAside(const std::string& text) override {
        // Keeps the text for the test to inspect; the returned name is what the store later
        // reports through SetAsideAt.
        setAside.push_back(text);
        return "slotgame.settings.damaged-1";
    }
};
using Entry = ISettingsStore::Entry;
} // namespace

TEST(RecordStore, ValuesSurviveAReopenAndEachSaveIsOneWrite) {
    FakeStorage storage;
    {
        RecordStore store(storage);
        store.Set("MyCoins", {false, INT64_MIN, {}});
        // INT64_MAX has no exact double, so a number that passed through floating point on the way
        // would come back changed.
        store.Set("Max", {false, INT64_MAX, {}});
        // Quotes, a line break, a backslash, non-ASCII text and a control character all have to
        // survive the escaping.
        store.Set("Name", {true, 0, "\"quoted\"\n\\ 幸運轉盤 \x01"});
        store.Set("Empty", {true, 0, ""});
        store.Save();
        store.Set("MyCoins", {false, 12345, {}});
        store.Save();
        store.Save(); // nothing pending: no write
    }
    EXPECT_EQ(storage.writes, 2);
    RecordStore reopened(storage);
    const auto all = reopened.All();
    // MyCoins was set twice but is one key, and the later value wins.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.at("MyCoins").number, 12345);
    EXPECT_EQ(all.at("Max").number, INT64_MAX);
    EXPECT_TRUE(all.at("Name").isText);
    EXPECT_EQ(all.at("Name").text, "\"quoted\"\n\\ 幸運轉盤 \x01");
    EXPECT_TRUE(all.at("Empty").isText);
    EXPECT_TRUE(reopened.SetAsideAt().empty());
}

TEST(RecordStore, UnsavedValuesAreNotWritten) {
    FakeStorage storage;
    {
        RecordStore store(storage);
        store.Set("MyCoins", {false, 5, {}});
        // Get already sees a value that has not been saved.
        EXPECT_EQ(store.Get("MyCoins")->number, 5);
    }
    // The store was destroyed at the brace above, and its destructor must not save what was
    // pending.
    EXPECT_FALSE(storage.item);
    EXPECT_TRUE(RecordStore(storage).All().empty());
}

TEST(RecordStore, ADamagedRecordIsSetAsideLoggedAndTheGameStartsFromDefaults) {
    // Well-formed JSON counts as damaged too when the version is absent or 2, or when the entries
    // are an array instead of an object.
    const char* damaged[] = {
        "",
        "{\"version\":1,\"entries\":{\"MyCoins\":{\"number\":5}", // cut off mid-write
        "not json at all",
        "[1,2,3]",
        "{\"version\":2,\"entries\":{}}",
        "{\"entries\":{}}",
        "{\"version\":1,\"entries\":[]}",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        FakeStorage storage;
        storage.item = text;
        const size_t mark = Log::Lines().size();
        RecordStore store(storage);
        EXPECT_TRUE(store.All().empty());
        ASSERT_EQ(storage.setAside.size(), 1u);
        EXPECT_EQ(storage.setAside[0], text);
        EXPECT_EQ(store.SetAsideAt(), "slotgame.settings.damaged-1");
        EXPECT_TRUE(Log::Contains("damaged", mark));
        StateWriter w;
        store.WriteState(w);
        // WriteState renders values as JSON, so the expected text carries its own quotes.
        EXPECT_EQ(*w.Find("SetAside"), "\"slotgame.settings.damaged-1\"");
        // The next save replaces the damaged record with a good one.
        store.Set("MyCoins", {false, 10000, {}});
        store.Save();
        // Read through a new store, so the value comes from the storage and not from the first
        // store's memory.
        EXPECT_EQ(RecordStore(storage).Get("MyCoins")->number, 10000);
    }
}

// One damaged entry (a 3.0 where a whole number belongs, a bare value, a text and a number at
// once, a number where a text belongs) is left out and logged; the credit beside it is kept and
// nothing is set aside.
TEST(RecordStore, OneDamagedEntryIsSkippedAndLoggedAndTheRestKept) {
    const char* entries[] = {
        "{\"number\":3.0}", "{\"number\":1.5}", "5", "null", "{\"number\":5,\"text\":\"x\"}", "{\"text\":7}",
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        FakeStorage storage;
        // The damaged entry sits between two good ones, so reading must carry on past it as well
        // as keep what came before.
        storage.item = std::string("{\"version\":1,\"entries\":{\"V42_Credit\":{\"number\":31809},") +
                       "\"V42_Tickets\":" + entry + ",\"Name\":{\"text\":\"a\"}}}";
        const size_t mark = Log::Lines().size();
        RecordStore store(storage);
        EXPECT_EQ(store.Get("V42_Credit")->number, 31809);
        EXPECT_EQ(store.Get("Name")->text, "a");
        EXPECT_FALSE(store.HasKey("V42_Tickets"));
        EXPECT_TRUE(storage.setAside.empty());
        EXPECT_TRUE(Log::Contains("skipped a damaged entry (V42_Tickets", mark));
    }
}

TEST(RecordStore, AStorageThatCannotBeReadLeavesTheRecordAloneAndLogs) {
    FakeStorage storage;
    storage.item = "{\"version\":1,\"entries\":{}}";
    storage.readError = "localStorage is not available";
    const size_t mark = Log::Lines().size();
    RecordStore store(storage);
    // The item is a valid record, but with a read error the store can't judge it, so it must not
    // move it away.
    EXPECT_TRUE(storage.setAside.empty());
    EXPECT_TRUE(Log::Contains("cannot read", mark));
    StateWriter w;
    store.WriteState(w);
    EXPECT_EQ(*w.Find("Readable"), "false");
}

TEST(RecordStore, ARefusedWriteKeepsThePendingValuesForTheNextSave) {
    FakeStorage storage;
    RecordStore store(storage);
    store.Set("MyCoins", {false, 7, {}});
    storage.refuseWrites = true;
    const size_t mark = Log::Lines().size();
    store.Save();
    EXPECT_TRUE(Log::Contains("save failed", mark));
    EXPECT_FALSE(storage.item);
    // The refused save doesn't take the value from the running game.
    EXPECT_EQ(store.Get("MyCoins")->number, 7);
    StateWriter failing;
    store.WriteState(failing);
    EXPECT_NE(*failing.Find("SaveProblem"), "\"\"");
    storage.refuseWrites = false;
    // Nothing was set since the refusal, so this save writes only because the earlier values are
    // still pending.
    store.Save();
    StateWriter saved;
    store.WriteState(saved);
    // A save that succeeds also clears the problem reported before.
    EXPECT_EQ(*saved.Find("SaveProblem"), "\"\"");
    EXPECT_EQ(RecordStore(storage).Get("MyCoins")->number, 7);
}
