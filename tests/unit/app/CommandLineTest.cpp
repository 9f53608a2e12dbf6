// The game's command line, run as the real program: what it refuses, it refuses with a message
// and a non-zero exit, before any store is touched.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slot-cli-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "a-folder");
        script = (dir / "run.script").string();
        std::ofstream(script) << "frames 2\nexpect-state GsData.MyCoins 10000\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Exit status and what went to standard error.
    int Run(const std::string& args, std::string& err) {
        const std::string errFile = (dir / "stderr").string();
        const std::string cmd = std::string(SLOTGAME_BIN_DIR) + "/slotgame --headless --quiet " + args +
                                " >/dev/null 2>" + errFile;
        const int status = std::system(cmd.c_str());
        std::stringstream text;
        text << std::ifstream(errFile).rdbuf();
        err = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
    std::string script;
};
} // namespace

TEST_F(CommandLineTest, BadFlagsAreClearErrors) {
    const std::string store = "--store " + (dir / "s.db").string();
    const std::string folder = (dir / "a-folder").string();
    struct Case {
        std::string args;
        std::string message; // "" for a run that must succeed
    } cases[] = {
        {"--seed -1 --script " + script + " " + store, "--seed -1 is not a whole number"},
        {"--seed 18446744073709551616 --script " + script + " " + store, "is not a whole number from 0 to"},
        {"--seed 12x --script " + script + " " + store, "is not a whole number"},
        {"--seed 18446744073709551615 --script " + script + " " + store, ""},
        {"--script " + folder + " " + store, "--script " + folder + " is a folder"},
        {"--ads-settings " + folder + " --script " + script + " " + store,
         "--ads-settings " + folder + " is a folder"},
        {"--store '' --script " + script, "--store needs a file name"},
        {"--store /dev/null --script " + script, "/dev/null is a character device"},
        {"--store " + folder + " --script " + script, folder + " is a folder"},
        // Whatever kind of refusal, the caller sees a usage error (2), never the parser's own code.
        {"--bogus --script " + script + " " + store, "--bogus"},
        {"--fps 0 --script " + script + " " + store, "--fps"},
        {"--monkey -1 " + store, "--monkey needs a number of frames"},
        {"--monkey 1e20 " + store, "--monkey"},
        {"--shrink-seconds nan --script " + script + " " + store, "--shrink-seconds needs a number"},
        {"--shrink-seconds inf --script " + script + " " + store, "--shrink-seconds needs a number"},
        {"--screenshot-every -1 --script " + script + " " + store, "--screenshot-every needs a number"},
        // A settings file with no line break is refused at its bound, not read into memory.
        {"--ads-settings /dev/zero --script " + script + " " + store, "/dev/zero:1: the line is longer than"},
        {"--fps 1000 --script " + script + " " + store, ""},
        {"--monkey 0 --shrink-seconds 0 --script " + script + " " + store, ""},
    };
    for (const auto& c : cases) {
        std::string err;
        const int rc = Run(c.args, err);
        if (!c.message.empty()) {
            EXPECT_EQ(rc, 2) << c.args;
            EXPECT_NE(err.find(c.message), std::string::npos) << c.args << "\n" << err;
        } else {
            EXPECT_EQ(rc, 0) << c.args << "\n" << err;
        }
    }
    // Nothing was moved or made beside what the store path named.
    struct stat st {};
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(fs::exists("/dev/null-wal"));
}

TEST_F(CommandLineTest, AScriptWithNoLineBreakIsRefusedAtTheBound) {
    std::string err;
    EXPECT_EQ(Run("--script /dev/zero --store " + (dir / "s.db").string(), err), 1);
    EXPECT_NE(err.find("script line 1: "), std::string::npos) << err;
    EXPECT_NE(err.find("the line is longer than 65536 bytes"), std::string::npos) << err;
    EXPECT_LT(err.size(), 1000u); // the line itself is not echoed
}

TEST_F(CommandLineTest, ScriptWithAByteOrderMarkRuns) {
    const std::string bom = (dir / "bom.script").string();
    std::ofstream(bom) << "\xEF\xBB\xBF"
                       << "frames 2\nexpect-store V42_Credit \"10000\"\n";
    std::string err;
    EXPECT_EQ(Run("--script " + bom + " --store " + (dir / "s.db").string(), err), 0) << err;
    EXPECT_EQ(Run("--script - --store " + (dir / "t.db").string() + " < " + bom, err), 0) << err;
}
