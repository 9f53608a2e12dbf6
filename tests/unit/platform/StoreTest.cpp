#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slot-store-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};
} // namespace

TEST_F(SqliteStoreTest, SavedEntriesComeBackWithTheirTypes) {
    {
        SqliteStore s(path);
        s.Set("V42_Credit", {true, 0, "9223372036854775807"});
        s.Set("V42_Tickets", {false, 3, ""});
        s.Save();
        s.Set("Unsaved", {false, 1, ""});  // not durable without a save, as on a phone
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
        f << "this is not a database, it is garbage left by something else ............................";
    }
    const size_t mark = Log::Lines().size();
    SqliteStore s(path);
    EXPECT_TRUE(s.IsOpen());
    EXPECT_FALSE(s.HasKey("V42_Credit"));
    ASSERT_FALSE(s.SetAsidePath().empty());
    EXPECT_TRUE(fs::exists(s.SetAsidePath()));
    std::ifstream kept(s.SetAsidePath());
    std::string first;
    kept >> first;
    EXPECT_EQ(first, "this");
    EXPECT_TRUE(Log::Contains("kept as", mark));
    s.Set("a", {false, 1, ""});
    s.Save();
    EXPECT_TRUE(SqliteStore(path).HasKey("a"));
}

// A child saves in a loop and is killed at random moments; every time, the store must open and
// hold the last or the one-before-last save, never a mix and never a damaged file.
TEST_F(SqliteStoreTest, SurvivesKillsDuringSaves) {
    RandomStream pick(2024);
    constexpr int kKills = 200;
    long lastSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Log::SetEcho(false);
            SqliteStore s(path);
            long v = 0;
            if (auto e = s.Get("counter")) v = e->number;
            for (;;) {
                ++v;
                s.Set("counter", {false, v, ""});
                s.Set("V42_Credit", {true, 0, std::to_string(v * 1000)});
                s.Save();
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(0);
            }
        }
        close(fds[1]);
        // Wait for a random number of confirmed saves, then kill without warning.
        const int acks = pick.Range(1, 12);
        long confirmed = lastSeen;
        for (int i = 0; i < acks; ++i) ASSERT_EQ(read(fds[0], &confirmed, sizeof confirmed), long(sizeof confirmed));
        kill(child, SIGKILL);
        long drained;
        while (read(fds[0], &drained, sizeof drained) == long(sizeof drained)) confirmed = drained;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);

        SqliteStore s(path);
        ASSERT_TRUE(s.SetAsidePath().empty()) << "round " << round;
        auto counter = s.Get("counter");
        auto credit = s.Get("V42_Credit");
        ASSERT_TRUE(counter && credit) << "round " << round;
        EXPECT_TRUE(counter->number == confirmed || counter->number == confirmed + 1)
            << "round " << round << ": confirmed " << confirmed << ", found " << counter->number;
        EXPECT_EQ(credit->text, std::to_string(counter->number * 1000)) << "round " << round;
        lastSeen = counter->number;
    }
}

TEST(Prefs, AbsentOrWrongTypeReadsAsDefault) {
    MemoryStore m;
    Prefs prefs(m);
    EXPECT_EQ(prefs.GetInt("Fever_01"), 0);
    EXPECT_EQ(prefs.GetString("Jp_All"), "");
    prefs.SetString("t", "12");
    EXPECT_EQ(prefs.GetInt("t"), 0);
    prefs.SetInt("i", -5);
    EXPECT_EQ(prefs.GetInt("i"), -5);
    prefs.Save();
    EXPECT_EQ(m.Saves(), 1);
}
