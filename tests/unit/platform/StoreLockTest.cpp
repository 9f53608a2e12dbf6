// One running game per store: a second copy says so and leaves the store alone, and a lock left
// by a game that died never keeps the next one out.
#include "platform/StoreLock.h"
#include "tests/unit/platform/SqliteStoreFixture.h"
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {
std::string FileText(const std::string& file) {
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}
} // namespace

TEST_F(SqliteStoreTest, LockIsOneGameAtATimeAndGoesWithTheGameThatHeldIt) {
    struct Case {
        const char* holder;
        bool killed; // the holder dies without letting go: the OS does it
    } cases[] = {{"a game in this process", false}, {"a game killed outright", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        std::unique_ptr<StoreLock> held;
        pid_t child = -1;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        if (!c.killed) {
            held = std::make_unique<StoreLock>(path);
            ASSERT_EQ(held->state(), StoreLock::State::Held);
        } else {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                StoreLock mine(path);
                const char ok = mine.state() == StoreLock::State::Held ? 'y' : 'n';
                if (write(ready[1], &ok, 1) != 1) _exit(1);
                pause();
                _exit(0);
            }
            char ok = 0;
            ASSERT_EQ(read(ready[0], &ok, 1), 1);
            ASSERT_EQ(ok, 'y');
        }
        close(ready[0]);
        close(ready[1]);
        EXPECT_EQ(StoreLock(path).state(), StoreLock::State::TakenElsewhere);
        if (c.killed) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        } else {
            held.reset();
        }
        EXPECT_TRUE(fs::exists(path + ".lock"));
        EXPECT_EQ(StoreLock(path).state(), StoreLock::State::Held);
    }
}

// The real program: while a game holds the store, a second one stops with a clear message and
// writes nothing; once it is gone, the next one plays.
TEST_F(SqliteStoreTest, SecondCopyOfTheGameSaysSoAndLeavesTheStoreAlone) {
    WriteCredit("123456");
    const std::string script = (dir / "run.script").string();
    std::ofstream(script) << "frames 2\nexpect-store V42_Credit \"123456\"\n";
    const std::string errFile = (dir / "stderr").string();
    auto run = [&] {
        const std::string cmd = std::string(SLOTGAME_BIN_DIR) + "/slotgame --headless --quiet --script " +
                                script + " --store " + path + " >/dev/null 2>" + errFile;
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string before = FileText(path);
    {
        StoreLock running(path);
        ASSERT_EQ(running.state(), StoreLock::State::Held);
        EXPECT_EQ(run(), 2);
        EXPECT_NE(FileText(errFile).find("the game is already running on " + path), std::string::npos)
            << FileText(errFile);
        EXPECT_EQ(FileText(path), before);
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
    EXPECT_EQ(run(), 0) << FileText(errFile);
}
