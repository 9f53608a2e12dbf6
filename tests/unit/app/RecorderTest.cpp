// The session recorder: what it writes reads back exactly (odd keys and values of the store, both
// streams' seeds), and the file on disk holds every frame run so far while the session goes on.
#include "app/Recorder.h"
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Entries = std::map<std::string, ISettingsStore::Entry>;

std::string Describe(const Entries& entries) {
    std::string s;
    for (const auto& [k, e] : entries)
        s += StateWriter::Quote(k) + "=" +
             (e.isText ? StateWriter::Quote(e.text) : std::to_string(e.number)) + " ";
    return s;
}

// Runs script lines on a fresh headless engine; its store afterwards, or the script's error.
Entries Replay(const std::vector<std::string>& lines, std::string& error, uint64_t* seeds = nullptr) {
    HeadlessServices services;
    Engine engine(services.Services());
    Options options;
    std::ostringstream out, err;
    std::string script;
    for (const auto& l : lines)
        script += l + "\n";
    std::istringstream in(script);
    if (ScriptDriver(engine, options, out, err).Run(in) != 0) error = err.str();
    if (seeds) seeds[0] = engine.context().outcome.Next64(), seeds[1] = engine.context().cosmetic.Next64();
    return services.store.All();
}

std::string ReadFile(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

const std::string kOdd[] = {
    "",
    "plain",
    "two words",
    " lead and trail ",
    "line\nbreak",
    "cr\rlf\r\n",
    std::string("nul\0byte", 8),
    "\"quoted\"",
    "back\\slash",
    "\\u0041 as typed",
    "#not a comment",
    "tab\there",
    "\x1f\x7f",
    "中文",
    "x\nstore-set V42_Credit \"99999999\"",
};
} // namespace

TEST(ScriptWords, QuotedTextReadsBackExactly) {
    for (const std::string& text : kOdd) {
        std::vector<ScriptDriver::Token> t;
        std::string error;
        const std::string line = "cmd " + ScriptWord(text) + " " + StateWriter::Quote(text) + " end";
        ASSERT_TRUE(ScriptDriver::Tokenize(line, t, error)) << line << ": " << error;
        ASSERT_EQ(t.size(), 4u) << line;
        EXPECT_EQ(t[1].text, text) << line;
        EXPECT_EQ(t[2].text, text) << line;
        EXPECT_EQ(t[3].text, "end") << line;
    }
    std::vector<ScriptDriver::Token> t;
    std::string error;
    for (const char* bad : {"\"\\u00\"", "\"\\u12g4\"", "\"\\ud800\""})
        EXPECT_FALSE(ScriptDriver::Tokenize(bad, t, error)) << bad;
    ASSERT_TRUE(ScriptDriver::Tokenize("\"\\u00e9\\u4e2d\"", t, error));
    EXPECT_EQ(t[0].text, "\xc3\xa9\xe4\xb8\xad");
}

// Each odd text as a key holding a text, as a key holding a number, and as the text of a plain
// key: the recording's beginning rebuilds the very same store, and nothing more.
TEST(Recorder, OddKeysAndValuesOfTheStoreReplayExactly) {
    for (const std::string& odd : kOdd) {
        Entries want;
        std::vector<std::string> beginning;
        {
            HeadlessServices services;
            Engine engine(services.Services());
            engine.context().prefs.SetString(odd, odd);
            engine.context().prefs.SetInt(odd + "#n", -7);
            engine.context().prefs.SetString("V42_Note", odd);
            want = services.store.All();
            beginning = SessionBeginning(engine.context(), "en-US", {"main.appopen.fill=never"});
        }
        std::string error;
        const Entries got = Replay(beginning, error);
        EXPECT_EQ(error, "") << StateWriter::Quote(odd);
        EXPECT_EQ(Describe(got), Describe(want)) << StateWriter::Quote(odd);
    }
}

// Both streams' seeds, whole 64-bit values, seeded each on its own: the replay draws the same.
TEST(Recorder, TheBeginningCarriesBothStreamsSeeds) {
    uint64_t want[2];
    std::vector<std::string> beginning;
    {
        HeadlessServices services;
        Engine engine(services.Services());
        engine.context().outcome.Seed(18446744073709551615ull);
        engine.context().cosmetic.Seed(9223372036854775809ull);
        beginning = SessionBeginning(engine.context(), "", {});
        want[0] = engine.context().outcome.Next64();
        want[1] = engine.context().cosmetic.Next64();
    }
    ASSERT_FALSE(beginning.empty());
    EXPECT_EQ(beginning[0], "seed 18446744073709551615 9223372036854775809");
    beginning.push_back("expect-state Random.outcomeSeed 18446744073709551615");
    beginning.push_back("expect-state Random.cosmeticSeed 9223372036854775809");
    std::string error;
    uint64_t got[2];
    Replay(beginning, error, got);
    EXPECT_EQ(error, "");
    EXPECT_EQ(got[0], want[0]);
    EXPECT_EQ(got[1], want[1]);
}

// What a kill would leave: the file read while the recorder still runs holds every frame so far,
// and the recorder's own end writes no more than that.
TEST(Recorder, TheFileHoldsEveryFrameRunSoFar) {
    Log::SetEcho(false);
    const std::string file =
        (std::filesystem::temp_directory_path() / ("slot-rec-" + std::to_string(getpid()) + ".script"))
            .string();
    HeadlessServices services;
    Engine engine(services.Services());
    auto recorder = std::make_unique<Recorder>(engine, file, std::vector<std::string>{"seed 1 2"});
    ASSERT_TRUE(recorder->ok());
    const std::string head =
        "# A recorded session: slotgame --headless --script THIS_FILE replays it.\nseed 1 2\n";
    EXPECT_EQ(ReadFile(file), head);
    struct Step {
        int frames;
        const char* command; // sent after the frames, "" for none
        const char* tail;    // what the file ends with then
    } steps[] = {
        {1, "", "seed 1 2\nframes 1\n"},         {8, "", "seed 1 2\nframes 9\n"}, // the count grows in place
        {91, "", "seed 1 2\nframes 100\n"},                                       // also past a digit
        {0, "ads x=1", "frames 100\nads x=1\n"}, {0, "ads y=2", "ads x=1\nads y=2\n"}, // no frames between
        {3, "", "ads y=2\nframes 3\n"},
    };
    for (const auto& s : steps) {
        for (int i = 0; i < s.frames; ++i)
            engine.Step(1.0 / 60);
        if (*s.command) recorder->Command(s.command);
        const std::string now = ReadFile(file);
        ASSERT_GE(now.size(), std::strlen(s.tail));
        EXPECT_EQ(now.substr(now.size() - std::strlen(s.tail)), s.tail) << now;
    }
    const std::string killedHere = ReadFile(file);
    recorder.reset();
    EXPECT_EQ(ReadFile(file), killedHere);
    EXPECT_EQ(killedHere, head + "frames 100\nads x=1\nads y=2\nframes 3\n");
    std::filesystem::remove(file);
    Log::SetEcho(true);
}

namespace {
// The game as a process, headless: its standard output.
std::string RunGame(const std::string& args, int& rc) {
    const std::string cmd = std::string(SLOTGAME_BIN_DIR) + "/slotgame --headless --quiet " + args;
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        const int status = pclose(p);
        rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return out;
}
} // namespace

// A recorded run without --seed, headless: two runs draw two pairs of seeds from the system (no
// silent seed 1), and each recording alone replays to the state and store its session ended with,
// odd store entries set during the session included.
TEST(Recorder, AHeadlessRecordingWithoutASeedReplaysItsOwnSession) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("slot-rec-run-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "play.script")
        << "store-set \"odd key\\n# not a comment\" \"a\\rb\\u0001\\\"c\\\"\"\n"
           "store-set \"\" 7\n"
           "show-slot\nframes 2\nclick MyBTN_Spin\nseconds 5\nstate\nstore\n";
    std::string firstSeeds;
    for (int run = 0; run < 2; ++run) {
        const std::string rec = (dir / ("rec" + std::to_string(run) + ".script")).string();
        int rc = -1;
        const std::string played =
            RunGame("--lang en-US --script " + (dir / "play.script").string() + " --store " +
                        (dir / ("p" + std::to_string(run) + ".db")).string() + " --record " + rec,
                    rc);
        ASSERT_EQ(rc, 0) << played;
        std::istringstream lines(ReadFile(rec));
        std::string comment, seeds;
        std::getline(lines, comment);
        std::getline(lines, seeds);
        EXPECT_EQ(seeds.rfind("seed ", 0), 0u) << seeds;
        EXPECT_NE(seeds.rfind("seed 1 ", 0), 0u) << seeds;
        EXPECT_NE(seeds, firstSeeds);
        firstSeeds = seeds;
        std::ofstream(dir / "replay.script") << ReadFile(rec) << "state\nstore\n";
        const std::string replayed = RunGame("--script " + (dir / "replay.script").string() + " --store " +
                                                 (dir / ("r" + std::to_string(run) + ".db")).string(),
                                             rc);
        ASSERT_EQ(rc, 0) << replayed;
        // The same but for the store's path, which the state names.
        std::string want = played;
        const std::string playedDb = (dir / ("p" + std::to_string(run) + ".db")).string();
        want.replace(want.find(playedDb), playedDb.size(),
                     (dir / ("r" + std::to_string(run) + ".db")).string());
        EXPECT_TRUE(replayed == want) << "the replay of " << rec << " ends elsewhere";
        EXPECT_NE(played.find("\"odd key\\n# not a comment\":\"a\\rb\\u0001\\\"c\\\"\""), std::string::npos)
            << played;
    }
    fs::remove_all(dir);
}
