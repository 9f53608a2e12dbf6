// Progress that cannot be saved is told to the player in play, and the values still pending when
// the app goes to the background or is left get a last, longer try.
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/StateWriter.h"
#include "tests/unit/platform/SqliteStoreFixture.h"

namespace {
// An engine on a real store that another program holds locked for a while.
class SaveNoticeTest : public SqliteStoreTest {
  protected:
    void Lock() {
        OtherExec("BEGIN IMMEDIATE");
        OtherExec("UPDATE prefs SET text = text");
    }
    void Unlock() {
        OtherExec("COMMIT");
        ReleaseOther();
    }
    bool NoticeUp(Engine& engine) const { return !engine.scene().FindActive("SaveNotice").empty(); }
};
} // namespace

TEST_F(SaveNoticeTest, PendingSavesGetALastTryAndWhatStillFailsIsTold) {
    struct Case {
        const char* name;
        bool background;    // false: the game is left
        int releasedAtWait; // the other program lets go at this wait of 10 ms; 0: never
    } cases[] = {
        {"background, the lock ends within the last try", true, 150},
        {"background, the lock never ends", true, 0},
        {"leaving, the lock ends within the last try", false, 150},
        {"leaving, the lock never ends", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCredit("100000");
        int releaseAt = 0;
        SqliteStore store(path, [&](int attempt) {
            if (releaseAt && attempt == releaseAt) Unlock();
        });
        HeadlessServices services;
        EngineServices s = services.Services();
        s.store = &store;
        Engine engine(s);
        engine.Step(1.0 / 60);
        EXPECT_FALSE(NoticeUp(engine));

        // A wheel prize taken while the store is held: the save waits its short while, then keeps it.
        Lock();
        engine.context().prefs.SetString("V42_Credit", "150000");
        engine.context().prefs.Save();
        EXPECT_EQ(store.PendingCount(), 1u);
        engine.Step(1.0 / 60);
        ASSERT_TRUE(NoticeUp(engine));
        EXPECT_EQ(engine.scene().FindActive("SaveNotice")[0]->GetComponent<Text>()->text(),
                  SaveNotice::kText);
        StateWriter w;
        engine.scene().FindActive("SaveNotice")[0]->components().back()->WriteState(w);
        EXPECT_NE(w.Json().find("\"SaveNotice.Reason\":\"database is locked\""), std::string::npos)
            << w.Json();

        releaseAt = c.releasedAtWait;
        std::string unsaved;
        if (c.background)
            engine.context().device.NotifyAppState(false);
        else
            unsaved = engine.SaveBeforeLeaving();
        engine.Step(1.0 / 60);
        const bool saved = c.releasedAtWait != 0;
        EXPECT_EQ(store.PendingCount(), saved ? 0u : 1u);
        EXPECT_EQ(NoticeUp(engine), !saved);
        if (!c.background) {
            EXPECT_EQ(unsaved.empty(), saved) << unsaved;
        }
        if (!saved) Unlock();
        EXPECT_EQ(SqliteStore(path).Get("V42_Credit")->text, saved ? "150000" : "100000");
        engine.scene().DestroyAll();
        fs::remove(path);
    }
}
