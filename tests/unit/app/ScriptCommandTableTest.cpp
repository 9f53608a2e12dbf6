/*
 * Feeds short scripts to a ScriptDriver over a headless engine and checks the return code and the
 * text left in the two streams. A new driver is built for each script, while the engine stays for
 * the whole test, so the frame count adds up over several runs. The last test needs no script: it
 * compares a StateWriter told to look for one name with one that collects the whole state.
 */
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {
class ScriptCommandTableTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    int Run(const std::string& script) {
        std::istringstream in(script);
        // The streams outlive the run, so the earlier script's text must go first or a later
        // search could match it.
        out.str("");
        err.str("");
        ScriptDriver driver(engine, options, out, err);
        return driver.Run(in);
    }
    // Must stay above the engine: members are built in the order they are declared, and the engine
    // is built from services.
    HeadlessServices services;
    Engine engine{services.Services()};
    Options options;
    std::ostringstream out, err;
};
} // namespace

// A wrong word count is refused with the command's own usage line, before it does anything.
TEST_F(ScriptCommandTableTest, WrongWordCountsNameTheUsage) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"frames", "usage: frames N"},
        {"frames 1 2", "usage: frames N"},
        {"seed", "usage: seed N"},
        {"release 1", "usage: press|release X Y"},
        {"tap 1 x", "usage: tap X Y"},
        {"wait-state A.B 1", "usage: wait-state NAME VALUE MAXSECONDS"},
        {"wait-active P x", "usage: wait-active PATH MAXSECONDS"},
        {"expect-state A.B", "usage: expect-state NAME VALUE"},
        {"rng", "usage: rng V1 V2 ..."},
        {"expect-active P maybe", "usage: expect-active PATH true|false"},
        {"screenshot-every x d", "usage: screenshot-every N DIR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(std::string(c.line) + "\n"), 1) << c.line;
        // The line break and two spaces before it, and the break after it, pin the usage to a
        // whole line, so a longer usage that only begins the same way does not match.
        EXPECT_NE(err.str().find(std::string("\n  ") + c.says + "\n"), std::string::npos) << err.str();
    }
    EXPECT_EQ(engine.context().clock.frameCount, 0);
}

TEST_F(ScriptCommandTableTest, HelpListsBuiltInAndRegisteredCommands) {
    ASSERT_EQ(Run("help\n"), 0) << err.str();
    for (const char* line : {"frames N\n", "wait-state NAME VALUE MAXSECONDS\n", "store-set KEY \"TEXT\" | store-set KEY N\n",
                             "app background|foreground\n", "show-slot\n"})
        EXPECT_NE(out.str().find(line), std::string::npos) << line << " in\n" << out.str();
}

// The one-field lookup of expect-state/wait-state finds what the whole state shows, for every
// field of the game's records.
TEST_F(ScriptCommandTableTest, OneFieldWriterFindsWhatTheWholeStateShows) {
    StateWriter all;
    StateRegistry::WriteAll(all);
    // Keeps the loop below from passing merely because no record wrote a field.
    ASSERT_GT(all.fields().size(), 20u);
    for (const auto& [name, json] : all.fields()) {
        StateWriter one(name);
        StateRegistry::WriteAll(one);
        ASSERT_EQ(one.fields().size(), 1u) << name;
        EXPECT_EQ(*one.Find(name), json) << name;
    }
    StateWriter twice("R.x");  // the first writer of a name wins, as in the whole state
    twice.Begin("R");
    twice.Int("x", 1);
    twice.Int("x", 2);
    // Record "R.x" with field "y" begins with the wanted name without being it, so it must add
    // nothing.
    twice.Begin("R.x");
    twice.Int("y", 3);
    EXPECT_EQ(twice.Json(), "{\"R.x\":1}");
    EXPECT_TRUE(twice.Complete());
}
