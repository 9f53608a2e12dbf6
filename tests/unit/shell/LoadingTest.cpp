/*
 * Starts the loading screen on a stepped engine and checks what its first frame leaves in the
 * settings store, the GsData record and the device, then how its text blinks. Credit and tickets
 * go in through the store, come out in GsData, and are written back where the stored value was
 * unusable. One engine lives through a whole test, so tests that loop over cases clear the scene
 * before starting the screen again.
 */
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "shell/Cs_Loading.h"
#include "state/MyTools.h"
#include "tests/unit/Records.h"
#include "tests/unit/shell/ShellFixture.h"

namespace {
class LoadingTest : public ShellFixture {
  protected:
    // The single frame runs the screen's start, so what it loads or repairs is in place on return.
    // The scene owns the returned component; the pointer is dead after DestroyAll().
    Cs_Loading* Start() {
        GameObject* o = Instantiate("Loading");
        Frames(1);
        return o->GetComponent<Cs_Loading>();
    }
};
} // namespace

TEST_F(LoadingTest, FirstRunWritesCreditAndTicketsEachWithASave) {
    Start();
    EXPECT_EQ(RunningContext().prefs.GetString("V42_Credit"), "10000");
    EXPECT_EQ(RunningContext().prefs.GetInt("V42_Tickets"), 1);
    EXPECT_EQ(store.Saves(), 2);
    EXPECT_FALSE(store.HasKey("Jp_All"));
    EXPECT_EQ(RunningContext().device.sleepTimeout(), DeviceSystem::NeverSleep);
    EXPECT_EQ(RunningContext().device.requestedWidth(), 720);
    EXPECT_EQ(RunningContext().device.requestedHeight(), 1280);
}

TEST_F(LoadingTest, StoredCreditIsLoadedAndTooLowOrDamagedBecomes10000) {
    // The floor is 1000: 999 becomes 10000 while 1000 stays. A leading blank counts as damage, and
    // 123456789012 does not fit in 32 bits, so the credit must stay 64-bit from text to record.
    struct Case {
        const char* stored;
        int64_t coins;
        const char* after;
    } cases[] = {
        {"1000", 1000, "1000"},    {"999", 10000, "10000"}, {"0", 10000, "10000"},
        {"-50", 10000, "10000"},   {"abc", 10000, "10000"}, {"123456789012", 123456789012, "123456789012"},
        {" 5000", 10000, "10000"},
    };
    for (const auto& c : cases) {
        engine.scene().DestroyAll();
        Rec<GsData>() = GsData{};
        // Assigning a new MemoryStore replaces the contents but keeps the object, which the
        // engine's services still refer to.
        store = MemoryStore();
        RunningContext().prefs.SetString("V42_Credit", c.stored);
        Start();
        EXPECT_EQ(Rec<GsData>().MyCoins, c.coins) << c.stored;
        EXPECT_EQ(RunningContext().prefs.GetString("V42_Credit"), c.after) << c.stored;
    }
}

// A credit a peer tool wrote as an integer entry is that credit, not damage; only a credit too
// low is written again (as the game's text).
TEST_F(LoadingTest, CreditHeldAsAnIntegerEntryIsReadAsThatNumber) {
    struct Case {
        int64_t stored;
        int64_t coins;
        bool rewritten;
    } cases[] = {
        {500000, 500000, false}, {5000000000, 5000000000, false}, {999, 10000, true}, {-3, 10000, true}};
    for (const auto& c : cases) {
        engine.scene().DestroyAll();
        Rec<GsData>() = GsData{};
        store = MemoryStore();
        // Goes past the prefs so that the entry is a number; SetString would store text.
        store.Set("V42_Credit", {false, c.stored, ""});
        const size_t mark = Log::Lines().size();
        Start();
        EXPECT_EQ(Rec<GsData>().MyCoins, c.coins) << c.stored;
        EXPECT_FALSE(Log::Contains("not a whole number", mark)) << c.stored;
        // A rewrite stores text, so the entry's kind shows whether the screen wrote it.
        EXPECT_EQ(store.Get("V42_Credit")->isText, c.rewritten) << c.stored;
    }
}

// Tickets are stored as they are read, with no floor but 0: a count below 0 would spin for free,
// and a damaged entry keeps the starting ticket. What the game plays with is written back.
TEST_F(LoadingTest, StoredTicketsAreReadWithin0AndThe32BitRange) {
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1, the same as the starting
    // ticket. INT64_MAX tells the two apart: cut down it is -1, which would end as 0 and not 1.
    struct Case {
        ISettingsStore::Entry stored;
        int32_t tickets;
        bool repaired;
    } cases[] = {
        {{false, 0, ""}, 0, false},
        {{false, 5, ""}, 5, false},
        {{false, INT32_MAX, ""}, INT32_MAX, false},
        {{false, -3, ""}, 0, true},
        {{false, INT32_MIN, ""}, 0, true},
        {{false, 4294967297, ""}, 1, true},
        {{false, INT64_MAX, ""}, 1, true},
        {{true, 0, "7"}, 1, true},
    };
    for (const auto& c : cases) {
        const std::string name = c.stored.isText ? c.stored.text : std::to_string(c.stored.number);
        engine.scene().DestroyAll();
        Rec<GsData>() = GsData{};
        store = MemoryStore();
        RunningContext().prefs.SetString("V42_Credit", "5000");
        store.Set("V42_Tickets", c.stored);
        Start();
        EXPECT_EQ(Rec<GsData>().MyTickets, c.tickets) << name;
        const auto after = store.Get("V42_Tickets");
        EXPECT_TRUE(after && !after->isText && after->number == c.tickets) << name;
        EXPECT_EQ(store.Saves(), c.repaired ? 1 : 0) << name; // the credit was sound: only a repair saves
    }
}

TEST_F(LoadingTest, LanguageModeFromTheSystemLanguage) {
    struct Case {
        const char* locale;
        int mode;
    } cases[] = {
        {"zh-TW", 0}, {"zh-HK", 0},       {"zh-MO", 0}, {"zh-Hant", 0}, {"zh-Hant-TW", 0},
        {"zh", 0},    {"zh_TW.UTF-8", 0}, {"zh-CN", 1}, {"zh-SG", 1},   {"zh-Hans-CN", 1},
        {"en-US", 1}, {"ja-JP", 1},       {"fr", 1},    {"xx", 1},
    };
    for (const auto& c : cases) {
        engine.scene().DestroyAll();
        // Only the scene is cleared, so LanguageMode still holds the last case's value. Going from
        // zh_TW.UTF-8 to zh-CN, the start has to overwrite 0 with 1.
        RunningContext().device.SetSystemLanguage(DeviceSystem::LanguageFromLocale(c.locale));
        Start();
        EXPECT_EQ(Rec<GsData>().LanguageMode, c.mode) << c.locale;
    }
}

TEST_F(LoadingTest, BlinksOnTheFirstFrameAfterEach029Seconds) {
    Cs_Loading* l = Start(); // frame at t = 0
    GameObject* text = l->Txt_Load->gameObject;
    // 17 frames are 0.2833 s, 18 frames 0.3 s: the first toggle comes on the 18th frame.
    Frames(17);
    EXPECT_EQ(l->Tcnt, 0);
    EXPECT_FALSE(text->activeSelf());
    Frames(1);
    EXPECT_EQ(l->Tcnt, 1);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_TRUE(l->Isshow);
    // Fourteen more toggles at 18 frames each make 1 + 14 = 15, the count by which Pa has become
    // ad_01.
    Frames(18 * 14);
    EXPECT_EQ(l->Tcnt, 15);
    EXPECT_EQ(l->Pa, "ad_01");
}

TEST_F(LoadingTest, OneToggleAtMostPerFrameEvenAfterAStall) {
    Cs_Loading* l = Start();
    engine.Step(2.0); // a long frame: one toggle, not seven
    EXPECT_EQ(l->Tcnt, 1);
}
