/*
 * Runs scripts through a ScriptDriver against a small scene of panels, buttons and a text, then
 * checks the return code, the error text and what the script did to the clicks, the store and the
 * clock. Each script gets a new driver, so its lines count from 1, but the scene, store and engine
 * carry over from one run to the next within a test. Other tests call the tokenizer and
 * StateWriter directly, without a script.
 */
#include "app/ScriptDriver.h"
#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "platform/TextLines.h"
#include "tests/unit/Records.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {
class ScriptDriverTest : public ::testing::Test {
  protected:
    // The scene holds one object for each way a click can fail. "Btn_OK" is found under both
    // panels and so is ambiguous, while "PanelB/Btn_OK" is unique. Hidden does have a button, so
    // only its inactive state can be the reason for refusing it, and Txt_Note is active but has no
    // button.
    void SetUp() override {
        Log::SetEcho(false);
        auto root = layout::Screen("Screen");
        auto& a = layout::Node(*root, "PanelA", 0, 0, 100, 100);
        layout::AddButton(layout::Node(a, "Btn_OK", 0, 0, 10, 10), [this] { ++clicks; });
        auto& b = layout::Node(*root, "PanelB", 0, 0, 100, 100);
        layout::AddButton(layout::Node(b, "Btn_OK", 0, 0, 10, 10), [this] { ++clicks; });
        layout::AddText(layout::Node(*root, "Txt_Note", 0, 0, 10, 10), "two\nlines", 20, {});
        auto& off = layout::Node(*root, "Hidden", 0, 0, 10, 10);
        layout::AddButton(off, [] {});
        off.SetActive(false);
        engine.scene().Add(std::move(root));
    }
    void TearDown() override { Log::SetEcho(true); }
    int Run(const std::string& script) {
        std::istringstream in(script);
        out.str("");
        err.str("");
        ScriptDriver driver(engine, options, out, err);
        return driver.Run(in);
    }
    // Declared before the engine and the store reference, which are both initialised from it.
    HeadlessServices services;
    Engine engine{services.Services()};
    MemoryStore& store = services.store;
    Options options;
    std::ostringstream out, err;
    int clicks = 0;
};
} // namespace

TEST_F(ScriptDriverTest, ClicksByUniquePathAndReportsWhatIsWrong) {
    EXPECT_EQ(Run("click PanelB/Btn_OK\nframes 1\n"), 0);
    EXPECT_EQ(clicks, 1);
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"click Btn_OK", "matches 2 active objects"},
        {"click Nowhere", "no object \"Nowhere\""},
        {"click Hidden", "is inactive"},
        {"click Txt_Note", "is not a button"},
        {"frobnicate", "unknown command"},
        {"frames x", "usage: frames N"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(std::string("frames 1\n") + c.line + "\nframes 1\n"), 1) << c.line;
        EXPECT_NE(err.str().find("script line 2: " + std::string(c.line)), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

TEST_F(ScriptDriverTest, ExpectationsCompareTextsStoreAndState) {
    // The store comparison looks past the type: credit saved as the text "999" matches a bare 999,
    // and tickets saved as the number 3 match a quoted "3". An object that is inactive and one
    // that does not exist both satisfy expect-active false. The space after the first comma of the
    // RollFrame list does not spoil the match.
    EXPECT_EQ(
        Run("expect-text Txt_Note \"two\\nlines\"\n"
            "store-set V42_Credit \"999\"\nstore-set V42_Tickets 3\n"
            "expect-store V42_Credit 999\nexpect-store V42_Tickets \"3\"\nexpect-no-store Jp_All\n"
            "expect-active Hidden false\nexpect-active Nowhere false\nexpect-active PanelA true\n"
            "expect-state V42_Data.WinLose_Rate 5\nexpect-state V42_Data.RollFrame [0, 0,0,0,0,0,0,0,0]\n"),
        0)
        << err.str();
    // One save for each of the two store-set lines; the expectations add none.
    EXPECT_EQ(store.Saves(), 2);
    EXPECT_EQ(Run("expect-text Txt_Note \"two lines\"\n"), 1);
    // The text's line break is shown as a backslash and an n, which keeps the message on one line.
    EXPECT_NE(err.str().find("found \"two\\nlines\""), std::string::npos) << err.str();
    EXPECT_EQ(Run("expect-state V42_Data.WinLose_Rate 6\n"), 1);
    // A name that no record writes fails the expectation instead of being passed over.
    EXPECT_EQ(Run("expect-state No.Such 1\n"), 1);
}

TEST_F(ScriptDriverTest, QueuedDrawOutsideItsRangeFailsTheLineThatRanIt) {
    struct Draw : Component {
        void Update() override { RunningContext().outcome.Range(0, 10); }
    };
    engine.scene().CreateRoot("Drawer").AddComponent<Draw>();
    EXPECT_EQ(Run("rng 3 12\nframes 1\nframes 1\n"), 1);
    EXPECT_NE(err.str().find("script line 3: frames 1"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("[0, 10)"), std::string::npos) << err.str();
}

TEST_F(ScriptDriverTest, WaitsRunFramesUntilTrueOrTimeOut) {
    EXPECT_EQ(Run("wait-active PanelA 1\n"), 0);
    // Nothing in the scene ever activates Hidden, so this wait can only end by running out of
    // time.
    EXPECT_EQ(Run("wait-active Hidden 0.5\n"), 1);
    EXPECT_NE(err.str().find("did not become active within 0.5 s"), std::string::npos);
    EXPECT_EQ(Run("store-set V42_Tickets 3\nstore\n"), 0);
    EXPECT_NE(out.str().find("\"V42_Tickets\":3"), std::string::npos) << out.str();
}

TEST(ScriptTokenizer, QuotesEscapesAndComments) {
    std::vector<ScriptDriver::Token> t;
    std::string error;
    // The comment after # yields no token, which leaves three. The escapes are resolved inside the
    // token, and the quoted flag keeps the fact that the surrounding quotes were there.
    ASSERT_TRUE(ScriptDriver::Tokenize("expect-text A/B \"say \\\"hi\\\"\\n\" # note", t, error));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].text, "say \"hi\"\n");
    EXPECT_TRUE(t[2].quoted);
    // A quote still open at the end of the line is an error; the rest of the line is not taken as
    // the text.
    EXPECT_FALSE(ScriptDriver::Tokenize("store-set K \"open", t, error));
}

TEST_F(ScriptDriverTest, LinesUpToTheBoundRunAndLongerOnesFail) {
    const size_t bound = TextLines::MaxLineBytes;
    // The two characters "# " and bound - 2 fillers make exactly the longest line allowed. Being a
    // comment it runs nothing, so only its length can make it fail.
    const std::string atBound = "# " + std::string(bound - 2, 'x');
    EXPECT_EQ(Run("frames 1\n" + atBound + "\nframes 1"), 0) << err.str(); // the last line needs no break
    EXPECT_EQ(engine.context().clock.frameCount, 2);
    EXPECT_EQ(Run("frames 1\n" + atBound + "x\nframes 1\n"), 1);
    EXPECT_NE(err.str().find("script line 2: \"# xxx"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the line is longer than 65536 bytes"), std::string::npos) << err.str();
    // The count goes on from the 2 frames of the first script: the line before the long one adds
    // the third, and the one after it would have made 4.
    EXPECT_EQ(engine.context().clock.frameCount, 3); // nothing after the long line ran
}

TEST_F(ScriptDriverTest, LogPrintsWhatTheTailStillKeeps) {
    Log::Clear();
    for (size_t i = 0; i < Log::TailLines + 5; ++i)
        Log::Info("line " + std::to_string(i));
    ASSERT_EQ(Run("log\n"), 0) << err.str();
    const std::string text = out.str();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the output begins with the note and the oldest kept line.
    EXPECT_EQ(text.rfind("(5 earlier lines are no longer kept)\nline 5\n", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("line " + std::to_string(Log::TailLines + 4) + "\n"), std::string::npos);
}

// A wrong word count is refused with the command's own usage line, before it does anything.
TEST_F(ScriptDriverTest, WrongWordCountsNameTheUsage) {
    // Besides wrong counts there are words of the right count that cannot be read, such as "x" for
    // a number or "maybe" for true or false. The seed 18446744073709551616 is 2^64, one more than
    // 64 bits hold, and must be refused, not wrapped round to 0.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"frames", "usage: frames N"},
        {"frames 1 2", "usage: frames N"},
        {"seed", "usage: seed N | seed OUTCOME COSMETIC"},
        {"seed 1 2 3", "usage: seed N | seed OUTCOME COSMETIC"},
        {"seed 18446744073709551616", "usage: seed N | seed OUTCOME COSMETIC"},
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
        EXPECT_NE(err.str().find(std::string("\n  ") + c.says + "\n"), std::string::npos) << err.str();
    }
    // The engine is shared by all the cases, so a single frame run by a refused line would show
    // here.
    EXPECT_EQ(engine.context().clock.frameCount, 0);
}

TEST_F(ScriptDriverTest, HelpListsBuiltInAndRegisteredCommands) {
    ASSERT_EQ(Run("help\n"), 0) << err.str();
    for (const char* line :
         {"frames N\n", "wait-state NAME VALUE MAXSECONDS\n", "store-set KEY \"TEXT\" | store-set KEY N\n",
          "app background|foreground\n", "show-slot\n"})
        EXPECT_NE(out.str().find(line), std::string::npos) << line << " in\n" << out.str();
}

// The one-field lookup of expect-state/wait-state finds what the whole state shows, for every
// field of the game's records.
TEST_F(ScriptDriverTest, OneFieldWriterFindsWhatTheWholeStateShows) {
    StateWriter all;
    StateRegistry::WriteAll(RunningContext(), all);
    ASSERT_GT(all.fields().size(), 20u);
    for (const auto& [name, json] : all.fields()) {
        StateWriter one(name);
        StateRegistry::WriteAll(RunningContext(), one);
        // Exactly one field: a name must bring in neither its neighbours nor longer names that
        // begin with it.
        ASSERT_EQ(one.fields().size(), 1u) << name;
        EXPECT_EQ(*one.Find(name), json) << name;
    }
    StateWriter twice("R.x"); // the first writer of a name wins, as in the whole state
    twice.Begin("R");
    twice.Int("x", 1);
    twice.Int("x", 2);
    twice.Begin("R.x");
    twice.Int("y", 3);
    EXPECT_EQ(twice.Json(), "{\"R.x\":1}");
    EXPECT_TRUE(twice.Complete());
}
