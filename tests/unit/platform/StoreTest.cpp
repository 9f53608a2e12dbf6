/*
 * Values are written through one SqliteStore and read back through another on the same path, so
 * the checks see what reached the file and not what the first store held in memory. Between the
 * two, the tests kill the writer, damage or block the file, lock it from the fixture's second
 * connection, or fill it with foreign rows and tables. Fault, SetAsidePath, Writable and
 * PendingCount tell how the store judged the trouble: stop, start afresh, or play on with values
 * waiting for a later save. The Prefs tests at the end use a MemoryStore and check how typed reads
 * treat absent, mistyped and oversized entries.
 */
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SqliteStore.h"
#include "tests/unit/platform/SqliteStoreFixture.h"
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST_F(SqliteStoreTest, SavedEntriesComeBackWithTheirTypes) {
    {
        // The inner scope closes this store before the next one opens the file.
        SqliteStore s(path);
        // The largest 64-bit number is kept as text and must come back digit for digit.
        s.Set("V42_Credit", {true, 0, "9223372036854775807"});
        s.Set("V42_Tickets", {false, 3, ""});
        s.Save();
        s.Set("Unsaved", {false, 1, ""}); // not durable without a save, as on a phone
    }
    SqliteStore s(path);
    EXPECT_EQ(s.Get("V42_Credit")->text, "9223372036854775807");
    EXPECT_TRUE(s.Get("V42_Credit")->isText);
    EXPECT_EQ(s.Get("V42_Tickets")->number, 3);
    EXPECT_FALSE(s.Get("V42_Tickets")->isText);
    EXPECT_FALSE(s.HasKey("Unsaved"));
    EXPECT_TRUE(s.SetAsidePath().empty());
}

TEST_F(SqliteStoreTest, KeysAreDataNeverSql) {
    // Pasted into a quoted SQL value, this key would end the string and run the DROP. The entry
    // "keep" is there to show that the table and its other rows survive.
    const std::string nasty = "x'); DROP TABLE prefs; --";
    {
        SqliteStore s(path);
        s.Set(nasty, {true, 0, "'\"; DELETE FROM prefs"});
        s.Set("keep", {false, 1, ""});
        s.Save();
    }
    SqliteStore s(path);
    EXPECT_EQ(s.Get(nasty)->text, "'\"; DELETE FROM prefs");
    EXPECT_TRUE(s.HasKey("keep"));
}

TEST_F(SqliteStoreTest, DamagedFileIsSetAsideNotDeleted) {
    {
        std::ofstream f(path, std::ios::binary);
        // The text lacks the header that a SQLite file begins with, so SQLite refuses it as a
        // database.
        f << "this is not a database, it is garbage left by something else ............................";
    }
    const size_t mark = Log::Lines().size();
    SqliteStore s(path);
    EXPECT_TRUE(s.Writable());
    EXPECT_FALSE(s.HasKey("V42_Credit"));
    ASSERT_FALSE(s.SetAsidePath().empty());
    EXPECT_TRUE(fs::exists(s.SetAsidePath()));
    // The first word shows that the file set aside holds the old bytes and is not just an empty
    // file of that name.
    std::ifstream kept(s.SetAsidePath());
    std::string first;
    kept >> first;
    EXPECT_EQ(first, "this");
    EXPECT_TRUE(Log::Contains("kept as", mark));
    // The path itself must be usable again: a new store takes the save and a later one finds it.
    s.Set("a", {false, 1, ""});
    s.Save();
    EXPECT_TRUE(SqliteStore(path).HasKey("a"));
}

// A child saves in a loop and is killed at random moments; every time, the store must open and
// hold the last or the one-before-last save, never a mix and never a damaged file.
TEST_F(SqliteStoreTest, SurvivesKillsDuringSaves) {
    // The constant seed fixes how many saves are awaited in each round, while the exact instant of
    // the kill still depends on scheduling.
    RandomStream pick(2024);
    constexpr int kKills = 200;
    // The file is kept from round to round, so the counter goes on growing and this carries its
    // last value over.
    long lastSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Without its own copy of the read end, the child's write fails or raises SIGPIPE once
            // the parent is gone, so it cannot loop on for ever.
            close(fds[0]);
            Log::SetEcho(false);
            SqliteStore s(path);
            long v = 0;
            // Each child goes on from the value it finds, so a number never stands for two
            // different saves.
            if (auto e = s.Get("counter")) v = e->number;
            for (;;) {
                ++v;
                s.Set("counter", {false, v, ""});
                // The credit is the counter times 1000 in the same save, so a file mixing two
                // saves would show as a mismatch.
                s.Set("V42_Credit", {true, 0, std::to_string(v * 1000)});
                s.Save();
                // The number is sent only after Save has returned, which is what makes it a
                // confirmed save for the parent. A pipe write this small arrives whole or not at
                // all.
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(0);
            }
        }
        // The parent must drop its write end, or the draining loop below would never reach the end
        // of the pipe.
        close(fds[1]);
        // Wait for a random number of confirmed saves, then kill without warning.
        const int acks = pick.Range(1, 12);
        long confirmed = lastSeen;
        for (int i = 0; i < acks; ++i)
            ASSERT_EQ(read(fds[0], &confirmed, sizeof confirmed), long(sizeof confirmed));
        kill(child, SIGKILL);
        // The child may have confirmed more saves than were awaited before the kill reached it,
        // and those numbers are still in the pipe. If 3 was the last one awaited but 4 and 5 had
        // been sent as well, confirmed becomes 5.
        long drained;
        while (read(fds[0], &drained, sizeof drained) == long(sizeof drained))
            confirmed = drained;
        close(fds[0]);
        int status = 0;
        // Once the child is reaped, its file handles and locks are gone, so the store opened next
        // does not compete with it.
        waitpid(child, &status, 0);

        SqliteStore s(path);
        ASSERT_TRUE(s.SetAsidePath().empty()) << "round " << round;
        auto counter = s.Get("counter");
        auto credit = s.Get("V42_Credit");
        ASSERT_TRUE(counter && credit) << "round " << round;
        // The kill can fall after the save is committed but before its number is sent: with 5
        // confirmed, the file may hold 5 or 6. A 4 would be a lost save.
        EXPECT_TRUE(counter->number == confirmed || counter->number == confirmed + 1)
            << "round " << round << ": confirmed " << confirmed << ", found " << counter->number;
        EXPECT_EQ(credit->text, std::to_string(counter->number * 1000)) << "round " << round;
        lastSeen = counter->number;
    }
}

// Root ignores file modes, so the read-only cases use the immutable attribute, and the full disk
// is a tiny tmpfs filled to the last byte: the file system itself refuses the write, as on a phone.
TEST_F(SqliteStoreTest, StoreThatCannotBeWrittenIsPlayedWithItsValuesAndSavedWhenItCanBe) {
    struct Case {
        const char* name;
        std::function<bool()> block;
        std::function<void()> unblock;
    };
    // The lambdas below hold this name by reference, so it must live as long as the cases.
    const std::string filler = (dir / "filler").string();
    const Case cases[] = {
        {"read-only file", [&] { return Run("chattr +i " + path); }, [&] { Run("chattr -i " + path); }},
        {"read-only folder", [&] { return Run("chattr +i " + dir.string()); },
         [&] { Run("chattr -i " + dir.string()); }},
        {"full disk",
         [&] {
             // Fill with a file of 4 KB writes until the disk refuses one.
             std::FILE* f = std::fopen(filler.c_str(), "wb");
             if (!f) return false;
             // Unbuffered, each fwrite goes straight to the file system, so a refusal shows in
             // that very call. With a buffer, writes would seem to succeed after the disk was
             // full.
             std::setvbuf(f, nullptr, _IONBF, 0);
             const std::string block(4096, 'x');
             while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
             }
             // A refused 4 KB block can still leave a little room, which single bytes use up.
             while (std::fwrite("x", 1, 1, f) == 1) {
             }
             std::fclose(f);
             return true;
         },
         [&] { fs::remove(filler); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (std::string(c.name) == "full disk") {
            // The small disk is mounted over the folder, which therefore has to exist first. The
            // flag lets TearDown unmount it if the test ends early.
            mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
            if (!mounted) GTEST_SKIP() << "cannot mount a small tmpfs here";
        }
        // The credit is saved before the block, so there is a value to read from a file that
        // cannot be written.
        WriteCredit("123456");
        if (!c.block()) GTEST_SKIP() << c.name << " cannot be made here";
        {
            const size_t mark = Log::Lines().size();
            SqliteStore s(path);
            // Being unable to write is neither a fault nor damage: the store opens, serves its
            // values and only reports itself as not writable.
            EXPECT_EQ(s.Fault(), "");
            EXPECT_EQ(s.SetAsidePath(), "");
            EXPECT_EQ(s.Get("V42_Credit")->text, "123456");
            EXPECT_FALSE(s.Writable());
            s.Set("V42_Credit", {true, 0, "222222"});
            s.Save();
            EXPECT_TRUE(Log::Contains("values kept for the next save", mark));
            EXPECT_EQ(s.PendingCount(), 1u);
            EXPECT_EQ(s.Get("V42_Credit")->text, "222222");
            c.unblock();
            // One save now has to carry both the credit that failed before and this new entry, and
            // the file is checked for both further down.
            s.Set("V42_Tickets", {false, 4, ""});
            s.Save();
            EXPECT_EQ(s.PendingCount(), 0u);
            EXPECT_TRUE(s.Writable());
        }
        SqliteStore again(path);
        EXPECT_EQ(again.Get("V42_Credit")->text, "222222");
        EXPECT_EQ(again.Get("V42_Tickets")->number, 4);
        EXPECT_EQ(SetAsideFiles(), 0);
        // A mount point cannot be removed, so the disk has to go before the next case clears the
        // folder. MNT_DETACH works even while a store still has a file open on it.
        if (mounted) {
            umount2(dir.c_str(), MNT_DETACH);
            mounted = false;
        }
    }
}

// Another program holds the file locked: the store waits (here the hook lets go instead of a
// sleep), a save made while it is locked stays pending and goes out at the next save.
TEST_F(SqliteStoreTest, LockedStoreIsWaitedForAndSavesRetried) {
    WriteCredit("123456");
    // In WAL mode an exclusive transaction alone still lets others read. The exclusive locking
    // mode shuts readers out as well, so even opening the store has to wait.
    OtherExec("PRAGMA locking_mode=EXCLUSIVE");
    OtherExec("BEGIN EXCLUSIVE");
    OtherExec("UPDATE prefs SET text = '777' WHERE key = 'V42_Credit'");
    int waits = 0;
    // The store calls this through a reference, so the behaviour can be swapped later without
    // making a new store.
    std::function<void(int)> onBusy = [&](int) {
        if (++waits == 3) {
            // The rollback drops the 777, so the store must read 123456. The connection is closed
            // too, because in exclusive locking mode the lock outlasts the transaction.
            OtherExec("ROLLBACK");
            ReleaseOther();
        }
    };
    SqliteStore s(path, [&](int attempt) { onBusy(attempt); });
    // The waiting happened inside the constructor, which went on as soon as the third wait freed
    // the file.
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(s.Fault(), "");
    EXPECT_EQ(s.Get("V42_Credit")->text, "123456");
    EXPECT_TRUE(s.Writable());

    waits = 0;
    onBusy = [&](int) { ++waits; };
    // This opens a new connection in the normal locking mode and takes only the write lock. The
    // hook now just counts, so the save runs out of waits and keeps its value pending.
    OtherExec("BEGIN IMMEDIATE");
    s.Set("V42_Credit", {true, 0, "130000"});
    s.Save();
    EXPECT_GT(waits, 0);
    EXPECT_EQ(s.PendingCount(), 1u);
    OtherExec("COMMIT");
    s.Save();
    EXPECT_EQ(s.PendingCount(), 0u);
    ReleaseOther();
    EXPECT_EQ(SqliteStore(path).Get("V42_Credit")->text, "130000");
    EXPECT_EQ(SetAsideFiles(), 0);
}

TEST_F(SqliteStoreTest, StoreThatStaysLockedStopsWithAClearErrorAndKeepsTheFile) {
    WriteCredit("123456");
    OtherExec("PRAGMA locking_mode=EXCLUSIVE");
    OtherExec("BEGIN EXCLUSIVE");
    // Each row is set to its own value, which writes to the table without changing what it holds.
    OtherExec("UPDATE prefs SET text = text");
    {
        // The hook returns at once and never frees the file, so the store uses up its attempts
        // without sleeping.
        SqliteStore s(path, [](int) {});
        EXPECT_NE(s.Fault().find("is locked by another program"), std::string::npos) << s.Fault();
        EXPECT_FALSE(s.HasKey("V42_Credit"));
    }
    OtherExec("ROLLBACK");
    ReleaseOther();
    // A locked file must not be mistaken for a damaged one and moved away.
    EXPECT_EQ(SetAsideFiles(), 0);
    EXPECT_EQ(SqliteStore(path).Get("V42_Credit")->text, "123456");
}

// Only a regular file is ever moved aside; anything else stops the game with what it is.
TEST_F(SqliteStoreTest, PathThatIsNoRegularFileIsAFaultAndLeftAsItIs) {
    const std::string folder = (dir / "a-folder").string();
    fs::create_directories(folder);
    const std::string fifo = (dir / "a-pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* kind;
        fs::file_type type;
    } cases[] = {
        {"/dev/null", "is a character device", fs::file_type::character},
        {folder, "is a folder", fs::file_type::directory},
        {fifo, "is a named pipe", fs::file_type::fifo},
    };
    for (const auto& c : cases) {
        SqliteStore s(c.path);
        EXPECT_NE(s.Fault().find(c.path + " " + c.kind), std::string::npos) << s.Fault();
        // Setting and saving on a store with a fault must leave the path alone, so its type is
        // checked afterwards and no "-wal" file may appear beside it.
        s.Set("V42_Credit", {true, 0, "1"});
        s.Save();
        EXPECT_EQ(fs::status(c.path).type(), c.type) << c.path;
        EXPECT_FALSE(fs::exists(c.path + "-wal")) << c.path;
    }
    EXPECT_EQ(SetAsideFiles(), 0);
}

// Rows written by something else: each one that is not a text key with a value of its flagged
// type is skipped and logged, and the good rows still load.
TEST_F(SqliteStoreTest, RowsThatAreNotATextKeyWithAValueAreSkippedAndLogged) {
    // The columns have no types, so SQLite keeps the values as they are inserted. A TEXT key
    // column would turn 42 into '42' and make that row a valid one.
    OtherExec("CREATE TABLE prefs (key, is_text, number, text)");
    OtherExec("INSERT INTO prefs VALUES ('V42_Credit', 1, 0, '123456'), ('V42_Tickets', 0, 3, ''), "
              "(NULL, 0, 5, ''), (42, 0, 5, ''), (x'00ff', 1, 0, 'blob key'), ('noText', 1, 0, NULL), "
              "('realNumber', 0, 2.5, ''), ('flagNull', NULL, 1, ''), ('flagTwo', 2, 1, '')");
    ReleaseOther();
    const size_t mark = Log::Lines().size();
    SqliteStore s(path);
    EXPECT_EQ(s.Fault(), "");
    EXPECT_EQ(s.SetAsidePath(), "");
    const auto all = s.All();
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(s.Get("V42_Credit")->text, "123456");
    EXPECT_EQ(s.Get("V42_Tickets")->number, 3);
    // Nine rows went in and two are good. The other seven fail on a NULL, integer or blob key, a
    // missing text, a fractional number, or a flag that is NULL or 2, with one log line for each.
    int skipped = 0;
    for (size_t i = mark; i < Log::Lines().size(); ++i)
        skipped += Log::Lines()[i].text.find("skipped a row of prefs") != std::string::npos;
    EXPECT_EQ(skipped, 7);
    EXPECT_TRUE(Log::Contains("its key is NULL", mark));
}

// A prefs table of another shape is named in the log; one without a primary key keeps one row
// per key however often it is saved.
TEST_F(SqliteStoreTest, PrefsTableOfAnotherShapeIsLoggedAndDoesNotGrow) {
    // Without a primary key the table itself does not stop a second row for the same key, so a
    // save that simply inserted would add one each time.
    OtherExec("CREATE TABLE prefs (key TEXT, is_text INTEGER, number INTEGER, text TEXT)");
    OtherExec("INSERT INTO prefs VALUES ('V42_Credit', 1, 0, '5000')");
    ReleaseOther();
    size_t mark = Log::Lines().size();
    {
        SqliteStore s(path);
        EXPECT_TRUE(Log::Contains("table \"prefs\" in " + path +
                                      " has the columns (key TEXT, is_text INTEGER, "
                                      "number INTEGER, text TEXT)",
                                  mark));
        EXPECT_EQ(s.Get("V42_Credit")->text, "5000");
        for (int i = 0; i < 5; ++i) {
            s.Set("V42_Credit", {true, 0, std::to_string(6000 + i)});
            s.Save();
        }
    }
    // This makes sure the second connection is open before it is used directly below.
    OtherExec("SELECT 1");
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*), max(text) FROM prefs", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Five saves wrote 6000 to 6004, and a single row with the last of them must be left.
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "6004");
    // An unfinished SELECT would keep the table locked and make the DROP below fail.
    sqlite3_finalize(st);
    OtherExec("DROP TABLE prefs");
    OtherExec("CREATE TABLE prefs (name TEXT PRIMARY KEY, value)");
    ReleaseOther();
    mark = Log::Lines().size();
    // None of the columns the store uses exist here, yet the file is a sound database, so it is
    // logged but neither refused nor set aside.
    SqliteStore foreign(path);
    EXPECT_TRUE(Log::Contains("has the columns (name TEXT PRIMARY KEY, value)", mark));
    EXPECT_EQ(foreign.Fault(), "");
    EXPECT_EQ(foreign.SetAsidePath(), "");
}

TEST(Prefs, AbsentOrWrongTypeReadsAsDefault) {
    MemoryStore m;
    Prefs prefs(m);
    EXPECT_EQ(prefs.GetInt("Fever_01"), 0);
    EXPECT_EQ(prefs.GetString("Jp_All"), "");
    prefs.SetString("t", "12");
    // The text "12" is not parsed into a number: an entry of the other type reads as the default.
    EXPECT_EQ(prefs.GetInt("t"), 0);
    prefs.SetInt("i", -5);
    EXPECT_EQ(prefs.GetInt("i"), -5);
    prefs.Save();
    // The two Set calls saved nothing by themselves; the one save counted is the explicit one.
    EXPECT_EQ(m.Saves(), 1);
}

// An integer entry beyond 32 bits is a damaged value, never cut down to its low bits.
TEST(Prefs, IntegerBeyond32BitsIsDamagedAndGivesTheFallback) {
    MemoryStore m;
    Prefs prefs(m);
    // 4294967297 is 2^32 + 1, whose low 32 bits would read as a believable 1, so the fallback 7 is
    // expected instead. The cases one step outside each 32-bit limit fail as well, while the
    // limits themselves are read normally and without a log line.
    struct Case {
        int64_t stored;
        int32_t read;
        bool logged;
    } cases[] = {
        {4294967297, 7, true},
        {INT64_MAX, 7, true},
        {INT64_MIN, 7, true},
        {int64_t(INT32_MAX) + 1, 7, true},
        {int64_t(INT32_MIN) - 1, 7, true},
        {INT32_MAX, INT32_MAX, false},
        {INT32_MIN, INT32_MIN, false},
        {-3, -3, false},
    };
    for (const auto& c : cases) {
        m.Set("V42_Tickets", {false, c.stored, ""});
        // A fresh mark for each case keeps a warning from an earlier value from counting against
        // one that must stay quiet.
        const size_t mark = Log::Lines().size();
        EXPECT_EQ(prefs.GetInt("V42_Tickets", 7), c.read) << c.stored;
        EXPECT_EQ(Log::Contains("beyond 32 bits", mark), c.logged) << c.stored;
    }
}
