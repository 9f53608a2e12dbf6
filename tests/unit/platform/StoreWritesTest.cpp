// What a save may write: only over the values this game read, only into a table that gives back
// what was written, and only at the path it was given.
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "platform/StateWriter.h"
#include "tests/unit/platform/SqliteStoreFixture.h"
#include <ctime>
#include <fstream>
#include <sys/stat.h>

// A WAL left by a program that stopped before it checkpointed, and no shared-memory index beside
// it, in a folder that cannot be written: the values in the WAL are the player's latest.
TEST_F(SqliteStoreTest, ReadOnlyFolderWithAWalIsReadWithEveryCommittedValue) {
    {
        SqliteStore s(path);
        s.Set("V42_Credit", {true, 0, "123456"});
        s.Set("V42_Tickets", {false, 5, ""});
        s.Save();
    }
    OtherExec("PRAGMA wal_autocheckpoint=0");
    sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    OtherExec("UPDATE prefs SET text = '222222' WHERE key = 'V42_Credit'");
    OtherExec("UPDATE prefs SET number = 9 WHERE key = 'V42_Tickets'");
    ReleaseOther();
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    fs::remove(path + "-shm");
    if (!Run("chattr +i " + dir.string())) GTEST_SKIP() << "a read-only folder cannot be made here";
    auto privateCopies = [] {
        int n = 0;
        for (auto& e : fs::directory_iterator(fs::temp_directory_path()))
            n += e.path().filename().string().rfind("slotgame-store-", 0) == 0;
        return n;
    };
    const int copiesBefore = privateCopies();
    {
        SqliteStore s(path);
        EXPECT_EQ(privateCopies(), copiesBefore); // read, then removed
        EXPECT_EQ(s.Fault(), "");
        EXPECT_FALSE(s.Writable());
        ASSERT_TRUE(s.HasKey("V42_Credit"));
        EXPECT_EQ(s.Get("V42_Credit")->text, "222222");
        EXPECT_EQ(s.Get("V42_Tickets")->number, 9);
        // The folder opens again in the same session: the game's own next save goes out.
        Run("chattr -i " + dir.string());
        s.Set("V42_Credit", {true, 0, "221000"});
        s.Set("V42_Tickets", {false, 8, ""});
        s.Save();
        EXPECT_EQ(s.PendingCount(), 0u);
    }
    SqliteStore again(path);
    EXPECT_EQ(again.Get("V42_Credit")->text, "221000");
    EXPECT_EQ(again.Get("V42_Tickets")->number, 8);
}

// Another program wrote the file after this game read it (in a read-only spell, or a peer tool):
// the game's save would put back older values over its, so it is refused and kept pending.
TEST_F(SqliteStoreTest, SaveNeverWritesOverValuesAnotherProgramChanged) {
    struct Case {
        const char* name;
        const char* sql; // what the other program does; "" for nothing
        bool refused;
    } cases[] = {
        {"nothing changed", "", false},
        {"a value changed", "UPDATE prefs SET text = '300000' WHERE key = 'V42_Credit'", true},
        {"a key added", "INSERT INTO prefs VALUES ('Jp_All', 1, 0, '50000')", true},
        {"a key removed", "DELETE FROM prefs WHERE key = 'V42_Tickets'", true},
        {"the same value written again", "UPDATE prefs SET text = '123456' WHERE key = 'V42_Credit'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        {
            SqliteStore s(path);
            s.Set("V42_Credit", {true, 0, "123456"});
            s.Set("V42_Tickets", {false, 5, ""});
            s.Save();
        }
        SqliteStore s(path);
        if (*c.sql) OtherExec(c.sql);
        const std::string before = OtherQuery("SELECT group_concat(key || '=' || number || text) FROM prefs");
        ReleaseOther();
        const size_t mark = Log::Lines().size();
        s.Set("V42_Credit", {true, 0, "125456"});
        s.Save();
        EXPECT_EQ(s.PendingCount(), c.refused ? 1u : 0u);
        EXPECT_EQ(Log::Contains("another program changed the stored values", mark), c.refused);
        EXPECT_EQ(!s.SaveProblem().empty(), c.refused);
        const std::string after = OtherQuery("SELECT group_concat(key || '=' || number || text) FROM prefs");
        ReleaseOther();
        if (c.refused)
            EXPECT_EQ(after, before);
        else
            EXPECT_EQ(SqliteStore(path).Get("V42_Credit")->text, "125456");
    }
}

// A prefs table of the right name that does not keep the game's rows as written: the store is
// one that cannot be written (told in its state and at every save), never one that seems to save.
TEST_F(SqliteStoreTest, PrefsTableThatCannotHoldTheRowsIsAStoreThatCannotBeWritten) {
    struct Case {
        const char* name;
        const char* schema;
    } cases[] = {
        {"another shape", "CREATE TABLE prefs (name TEXT PRIMARY KEY, value)"},
        {"an extra NOT NULL column", "CREATE TABLE prefs (key TEXT PRIMARY KEY, is_text INTEGER NOT NULL, "
                                     "number INTEGER NOT NULL DEFAULT 0, "
                                     "text TEXT NOT NULL DEFAULT '', owner TEXT NOT NULL)"},
        {"a view", "CREATE TABLE kept (key TEXT PRIMARY KEY, is_text INTEGER, number INTEGER, text TEXT); "
                   "CREATE VIEW prefs AS SELECT * FROM kept"},
        {"a view that drops what it is given",
         "CREATE TABLE kept (key TEXT PRIMARY KEY, is_text INTEGER, number INTEGER, text TEXT); "
         "CREATE VIEW prefs AS SELECT * FROM kept; "
         "CREATE TRIGGER drop_insert INSTEAD OF INSERT ON prefs BEGIN SELECT 1; END; "
         "CREATE TRIGGER drop_delete INSTEAD OF DELETE ON prefs BEGIN SELECT 1; END"},
        {"a raising trigger",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, is_text INTEGER, number INTEGER, text TEXT); "
         "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END"},
        {"a text column of integer affinity",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, is_text INTEGER, number INTEGER, text INTEGER)"},
        {"a number column of text affinity",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, is_text INTEGER, number TEXT, text TEXT)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseOther();
        fs::remove(path);
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        OtherExec(c.schema);
        ReleaseOther();
        const size_t mark = Log::Lines().size();
        SqliteStore s(path);
        EXPECT_EQ(s.Fault(), "");
        EXPECT_EQ(s.SetAsidePath(), "");
        EXPECT_FALSE(s.Writable());
        EXPECT_TRUE(Log::Contains("cannot be written", mark));
        StateWriter w;
        s.WriteState(w);
        EXPECT_NE(w.Json().find("\"Writable\":false"), std::string::npos) << w.Json();
        s.Set("V42_Credit", {true, 0, "500000"});
        s.Set("V42_Tickets", {false, 3, ""});
        s.Save();
        EXPECT_EQ(s.PendingCount(), 2u);
        EXPECT_NE(s.SaveProblem(), "");
        EXPECT_EQ(s.Get("V42_Credit")->text, "500000");
    }
}

// A table that gives back another type than it was given: a save that cannot be read back as
// written is no save.
TEST_F(SqliteStoreTest, SaveIsDoneOnlyWhenItReadsBackAsWritten) {
    {
        SqliteStore s(path);
        s.Set("V42_Tickets", {false, 3, ""});
        s.Save();
    }
    SqliteStore s(path);
    ASSERT_TRUE(s.Writable());
    // A peer gives the text column integer affinity while the game runs; the rows it holds
    // keep their values.
    OtherExec("ALTER TABLE prefs RENAME TO old_prefs");
    OtherExec("CREATE TABLE prefs (key TEXT PRIMARY KEY, is_text INTEGER, number INTEGER, text INTEGER)");
    OtherExec("INSERT INTO prefs SELECT * FROM old_prefs");
    OtherExec("DROP TABLE old_prefs");
    ReleaseOther();
    const size_t mark = Log::Lines().size();
    s.Set("V42_Credit", {true, 0, "500000"}); // would come back as the integer 500000
    s.Save();
    EXPECT_EQ(s.PendingCount(), 1u);
    EXPECT_TRUE(Log::Contains("does not keep the values as written", mark));
    EXPECT_NE(s.SaveProblem(), "");
    EXPECT_EQ(OtherQuery("SELECT count(*) FROM prefs WHERE key = 'V42_Credit'"), "0"); // rolled back
    ReleaseOther();
}

// Two damaged files in one second (and names left by earlier set-asides): each is kept under a
// name of its own, and none is written over.
TEST_F(SqliteStoreTest, SetAsidesNeverShareAName) {
    auto stamp = [](std::time_t t) {
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
        return std::string(buf);
    };
    const std::time_t now = std::time(nullptr);
    for (const std::time_t t : {now, now + 1}) // the clock may tick between the two
        std::ofstream(path + ".damaged-" + stamp(t)) << "an earlier set-aside";
    std::vector<std::string> kept;
    for (const char* garbage : {"first damaged file ................................................",
                                "second damaged file ..............................................."}) {
        std::ofstream(path, std::ios::binary) << garbage;
        SqliteStore s(path);
        ASSERT_NE(s.SetAsidePath(), "");
        kept.push_back(s.SetAsidePath());
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_EQ(SetAsideFiles(), 4);
    for (const std::time_t t : {now, now + 1}) {
        std::string text;
        std::getline(std::ifstream(path + ".damaged-" + stamp(t)), text);
        EXPECT_EQ(text, "an earlier set-aside");
    }
    std::string first, second;
    std::getline(std::ifstream(kept[0]), first);
    std::getline(std::ifstream(kept[1]), second);
    EXPECT_EQ(first.rfind("first", 0), 0u);
    EXPECT_EQ(second.rfind("second", 0), 0u);
}

// A path that reads like an SQLite URI is still a path, relative to the working folder.
TEST_F(SqliteStoreTest, StorePathIsAPathNeverAUri) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    {
        const std::string memory = "file:x.db?mode=memory";
        {
            SqliteStore s(memory);
            ASSERT_TRUE(s.Writable());
            s.Set("V42_Credit", {true, 0, "777777"});
            s.Save();
        }
        EXPECT_TRUE(fs::is_regular_file(dir / memory));
        SqliteStore again(memory);
        ASSERT_TRUE(again.HasKey("V42_Credit"));
        EXPECT_EQ(again.Get("V42_Credit")->text, "777777");
    }
    {
        SqliteStore s("file:/dev/null"); // a file in a folder "file:" that is not there
        EXPECT_FALSE(s.Writable());
        s.Set("V42_Credit", {true, 0, "1"});
        s.Save();
        EXPECT_EQ(s.PendingCount(), 1u);
        struct stat st {};
        ASSERT_EQ(stat("/dev/null", &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_FALSE(fs::exists("/dev/null-wal"));
    }
    fs::current_path(before);
}
