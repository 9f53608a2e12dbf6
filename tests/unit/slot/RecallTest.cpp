// The app closed at any moment of a game (a phone does it whenever it likes): the engine goes
// without any exit path, everything not saved is lost, and the next start on the same store
// finishes the game. The credit, the tickets, the free games and the jackpots afterwards are
// those of the same game played to its end with the same draws.
#include "bonus/Cs_LuckyBonusGame.h"
#include "compare/Cs_Compare.h"
#include "engine/GameRecall.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Resources.h"
#include "shell/Cs_Lobby.h"
#include "shell/LeftGames.h"
#include "slot/Cs_PlayV42.h"
#include "state/GsData.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "state/V42_Data.h"
#include "tests/unit/Records.h"
#include "tests/unit/compare/CompareFixture.h"
#include "ui/Cs_MsgTip.h"
#include <gtest/gtest.h>
#include <memory>

namespace {
using Entry = ISettingsStore::Entry;

// A store that keeps only what was saved: what a process killed between two saves leaves.
class SavedOnlyStore : public PendingStore {
  public:
    // The last run's saved values are this run's starting point, taken as a copy, so two runs
    // begun on the same map do not touch each other.
    explicit SavedOnlyStore(const std::map<std::string, Entry>& saved) { committed_ = saved; }
    // Saving moves the pending values into committed_, in memory alone; what is set after the last
    // Save() is missing from Saved() and so lost with the kill.
    void Save() override { Commit(); }
    const std::map<std::string, Entry>& Saved() const { return committed_; }
};

// One run of the app on the saved values of the run before it.
class AppRun {
  public:
    // The services are headless ones except for the store, which belongs to this object so that
    // Kill can read it once the engine is gone. Without an argument the run begins on an empty
    // store, as on a first start.
    explicit AppRun(const std::map<std::string, Entry>& saved = {}) : store_(saved) {
        EngineServices s = services_.Services();
        s.store = &store_;
        engine_ = std::make_unique<Engine>(s);
    }
    // The start of the app: the loading screen reads (and finishes) what the store holds; the
    // screens a test opens come in its place.
    void Start() {
        // Instantiating is not enough: the unfinished game is settled in this one frame, and the
        // tests read the credit right after Start.
        Instantiate("Loading");
        Frames(1);
        engine_->scene().DestroyAll();
        Frames(1);
    }
    // The kill: the engine goes as it stands, nothing more is saved.
    std::map<std::string, Entry> Kill() {
        // Saved() is copied into the return value, so it outlives this object. The engine is null
        // from here on: Frames, Click and prefs must not be used after Kill.
        engine_.reset();
        return store_.Saved();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->Step(1.0 / 60);
    }
    void Click(::Button* b) {
        engine_->ClickButton(b);
        Frames(1);
    }
    Prefs& prefs() { return RunningContext().prefs; }

  private:
    // Declaration order matters: the engine holds a pointer to store_ and works on services_, so
    // it is declared last and destroyed first.
    HeadlessServices services_;
    SavedOnlyStore store_;
    std::unique_ptr<Engine> engine_;
};

// A reference to the live flow state, not a snapshot: it changes as frames run. Rec looks in the
// running engine, so an AppRun must be alive.
const std::string& MachineState() {
    return Rec<Cs_PlayV42::ClassState>().Play_PA;
}
const std::string& WheelState() {
    return Rec<Cs_LuckyBonusGame::ClassState>().Play_PA;
}

// The draws of the scripted games.
void QueueNineThrees() {
    // Draws are handed out in the order queued, so they have to be in place before the spin that
    // takes them starts.
    for (int64_t d : {0, 50, 3})
        RunningContext().outcome.Queue(d);
}
void QueueLosingSpin() {
    for (int64_t d : {499, 149, 0, 0, 1, 3, 5, 8, 1, 5, 0, 3, 0, 1})
        RunningContext().outcome.Queue(d);
}

// Where the app is closed, and how the player got there.
enum class Machine {
    Idle,
    Rolling,
    RollingAtTopBet,
    LostGameEnding,
    WinShown,
    ChoiceOffered,
    DoubleUpNotSetUp,
    DoubleUpWaiting,
    DoubleUpGuessing,
    DoubleUpWonBlinking,
    DoubleUpWonLevelOne,
    DoubleUpSecondGuess,
    DoubleUpLostBlinking,
    DoubleUpLostOver,
    DoubleUpTakenAtTwo,
    CountingUp,
    CountingUpSavedElsewhere, // another part saves the store mid-count (a reward, say)
    CountingUpBonusNotDue,    // a fresh store's first game ends with the games bonus; not this one
    CountedBonusCheck,
    FeverShow,
    FreeGamesGranted,
    FreeGameRolling,
    AdCountPause,
};

// kill and playedOut differ where the player left something open that the next start has to
// decide. DoubleUpGuessPending is killed with a guess asked for but not made, and is compared with
// a game in which the win was taken instead; DoubleUpWonBlinking is compared with the doubled win
// taken.
struct MachineCase {
    const char* name;
    Machine kill;      // the state the app is closed in
    Machine playedOut; // the same game, played on from the same choices by taking every win
    const char* state; // the machine's flow state at the kill
    const char* panel; // the double-up's, or "" when it does not matter
};
void PrintTo(const MachineCase& c, std::ostream* os) {
    *os << c.name;
}

class MachineRecall : public ::testing::TestWithParam<MachineCase> {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    Cs_PlayV42* Open(AppRun& app) {
        Rec<GsData>().LanguageMode = 1;
        GameObject* root = Instantiate("vorn42/Prefabs/PlayV42_En");
        app.Frames(2);
        return root->GetComponent<Cs_PlayV42>();
    }
    // Runs no frame when the machine is already in the state, and stops on the first frame it gets
    // there, so a kill right after falls at the start of that state. The limit is in game time: 10
    // s are 600 frames.
    static bool RunUntil(AppRun& app, const char* state, double seconds = 10) {
        for (int i = 0; i < int(seconds * 60) && MachineState() != state; ++i)
            app.Frames(1);
        return MachineState() == state;
    }
    // A king at level 1 (big wins), an ace at level 2 (big loses).
    static void StartDoubleUp(AppRun& app, Cs_PlayV42* screen) {
        // QueueLevelCards picks its draws from the deck as InitCard lays it out, so the panel's
        // own deck must start in the same order. The cards are queued before the click, because
        // the panel sets itself up in the click's frame.
        CARDINFO fresh[Cs_Compare::DeckSize];
        double_up::InitCard(fresh);
        QueueLevelCards(fresh, {Card(1, 13), Card(2, 1)});
        app.Click(screen->MyBTN_Compare);
        // A failed ASSERT leaves just this function. That is why the helpers that assert return
        // void, and why the tests call Reach inside ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(screen->Cs_CompareUI->Play_PA, "PA_Wait");
    }
    static void WaitPanel(AppRun& app, Cs_PlayV42* screen, const char* state) {
        for (int i = 0; i < 600 && screen->Cs_CompareUI->Play_PA != state; ++i)
            app.Frames(1);
        ASSERT_EQ(screen->Cs_CompareUI->Play_PA, state);
    }
    static void SpinToChoice(AppRun& app, Cs_PlayV42* screen) {
        QueueNineThrees();
        app.Click(screen->MyBTN_Spin);
        ASSERT_TRUE(RunUntil(app, "PA_Compare"));
    }
    // Fever_02 full from earlier games, so the nine 3s taken grant ten free games.
    static void FeverFull(AppRun& app) {
        // Put in both places: the spin works on the record, and after the kill the store's copy is
        // what is left.
        Rec<V42_Data>().Fever_02 = 3;
        Save_JpScore(Rec<V42_Data>(), app.prefs());
    }

    // Expects a screen just opened, with the machine idle. States deep in a game are reached by
    // calling Reach for an earlier one and going on from there, so a change to one case also
    // changes the cases built on it; DoubleUpLostOver, for instance, passes through six others,
    // from DoubleUpWaiting on.
    static void Reach(AppRun& app, Cs_PlayV42* screen, Machine m) {
        Cs_Compare* panel = screen->Cs_CompareUI;
        switch (m) {
        case Machine::Idle:
            break;
        case Machine::Rolling:
            QueueNineThrees();
            app.Click(screen->MyBTN_Spin);
            app.Frames(20);
            break;
        case Machine::RollingAtTopBet: // more units of share than the reels turn frames
            // The top bet on a fresh store's 10,000 credits is 2560. Its share of the main jackpot
            // is 2560 x 0.02 = 51.2 units, and at one a frame about twenty are still on their way
            // when the 30 frames are over; with many more frames the kill would find no whole unit
            // outstanding.
            app.Click(screen->MyBTN_BetMax);
            QueueNineThrees();
            app.Click(screen->MyBTN_Spin);
            app.Frames(30);
            break;
        case Machine::LostGameEnding:
            QueueLosingSpin();
            app.Click(screen->MyBTN_Spin);
            ASSERT_TRUE(RunUntil(app, "PA_InitGame"));
            break;
        case Machine::WinShown:
            QueueNineThrees();
            app.Click(screen->MyBTN_Spin);
            ASSERT_TRUE(RunUntil(app, "PA_ShowWin"));
            break;
        case Machine::ChoiceOffered:
            SpinToChoice(app, screen);
            break;
        case Machine::DoubleUpNotSetUp:
            SpinToChoice(app, screen);
            // Called directly, since app.Click would run a frame and the panel would leave
            // PA_Init.
            screen->Fun_MyBTN_Cpomare(); // closed before the panel's first frame
            break;
        case Machine::DoubleUpWaiting:
            SpinToChoice(app, screen);
            StartDoubleUp(app, screen);
            break;
        case Machine::DoubleUpGuessing:
            Reach(app, screen, Machine::DoubleUpWaiting);
            app.Click(panel->BTN_Compare);
            break;
        case Machine::DoubleUpWonBlinking:
            Reach(app, screen, Machine::DoubleUpGuessing);
            app.Click(panel->BTN_Big);
            ASSERT_EQ(panel->Play_PA, "PA_Win");
            break;
        case Machine::DoubleUpWonLevelOne:
            Reach(app, screen, Machine::DoubleUpWonBlinking);
            WaitPanel(app, screen, "PA_Wait");
            break;
        case Machine::DoubleUpSecondGuess:
            Reach(app, screen, Machine::DoubleUpWonLevelOne);
            app.Click(panel->BTN_Compare);
            break;
        case Machine::DoubleUpLostBlinking:
            Reach(app, screen, Machine::DoubleUpSecondGuess);
            app.Click(panel->BTN_Big);
            ASSERT_EQ(panel->Play_PA, "PA_Lose");
            break;
        case Machine::DoubleUpLostOver:
            Reach(app, screen, Machine::DoubleUpLostBlinking);
            WaitPanel(app, screen, "PA_Over");
            break;
        case Machine::DoubleUpTakenAtTwo:
            Reach(app, screen, Machine::DoubleUpWonLevelOne);
            app.Click(panel->BTN_Score);
            break;
        case Machine::CountingUp:
            SpinToChoice(app, screen);
            app.Click(screen->MyBTN_Score);
            // Three frames are too few to finish counting 21969, so the kill falls with just part
            // of the win moved.
            app.Frames(3);
            break;
        case Machine::CountingUpSavedElsewhere:
            Reach(app, screen, Machine::CountingUp);
            // The save catches the credit half counted. The next start still has to come out at
            // the full win, neither short by the rest nor with the counted part paid twice.
            app.prefs().Save();
            app.Frames(2);
            break;
        case Machine::CountingUpBonusNotDue:
            // Set before the spin, so this game is not the one that pays the 5000 and the finish
            // must not add it.
            screen->Ads_cnt = 2;
            Reach(app, screen, Machine::CountingUp);
            break;
        case Machine::CountedBonusCheck:
            FeverFull(app);
            SpinToChoice(app, screen);
            app.Click(screen->MyBTN_Score);
            ASSERT_TRUE(RunUntil(app, "PA_CkWinBonus"));
            break;
        case Machine::FeverShow:
            Reach(app, screen, Machine::CountedBonusCheck);
            ASSERT_TRUE(RunUntil(app, "PA_ShowWinBonus"));
            app.Frames(30);
            break;
        case Machine::FreeGamesGranted:
            Reach(app, screen, Machine::CountedBonusCheck);
            ASSERT_TRUE(RunUntil(app, "PA_FreePlay"));
            break;
        case Machine::FreeGameRolling:
            Reach(app, screen, Machine::FreeGamesGranted);
            // Queued before the wait, because a free game starts by itself.
            QueueNineThrees();
            ASSERT_TRUE(RunUntil(app, "PA_Roll"));
            // The free game is taken off the count as it starts, 10 to 9, so a kill while it rolls
            // must neither give it back nor take another.
            ASSERT_EQ(screen->FreeGameCnt, 9);
            break;
        case Machine::AdCountPause:
            screen->Ads_cnt = 1; // this game's end pays the ad-count bonus
            QueueLosingSpin();
            app.Click(screen->MyBTN_Spin);
            ASSERT_TRUE(RunUntil(app, "PA_Ads_Show"));
            break;
        }
    }

    // On to the end of the game, taking every win where the player has the choice.
    static void PlayOut(AppRun& app, Cs_PlayV42* screen) {
        Cs_Compare* panel = screen->Cs_CompareUI;
        // At most 3600 turns, a minute of play, so a machine that hangs ends in the FAIL below.
        for (int i = 0; i < 60 * 60; ++i) {
            const std::string& s = MachineState();
            // Being between games is not enough: the stored game must be cleared as well, or the
            // values read next could still change. Granted free games are left unplayed, since
            // PA_PlayGame comes 1.5 s before the first of them spins.
            const bool over =
                s == "PA_PlayGame" || s == "PA_Ads_Show" || s == "PA_WaitAD" || s == "PA_Ads_cnt";
            if (over && game_recall::ReadGame(app.prefs()).step == game_recall::GameStep::None) return;
            if (s == "PA_Compare" && screen->MyBTN_Score->gameObject->activeSelf()) {
                app.Click(screen->MyBTN_Score);
            } else if (s == "PA_CkCompare" && panel->Play_PA == "PA_Wait") {
                // There is no branch for a guess already asked for (the panel's PA_Compare), so a
                // game in that state would not end here; such cases name an earlier state as
                // playedOut.
                app.Click(panel->BTN_Score);
            } else if (s == "PA_CkCompare" && panel->Play_PA == "PA_Over") {
                app.Click(panel->BTN_Exit->gameObject->activeSelf() ? panel->BTN_Exit : panel->BTN_Score);
            } else {
                app.Frames(1);
            }
        }
        FAIL() << "the game did not end; the machine is in " << MachineState();
    }

    struct Outcome {
        int64_t credit;
        int32_t tickets, freeGames, fever1, fever2, adsCnt;
        int64_t jackpots[3];
    };
    // Reads the store and not the records, since the two runs are compared by what a restart would
    // find. The -1 keeps a missing key apart from a stored 0.
    static Outcome Stored(Prefs& prefs) {
        return {MyTools::GetLong(prefs, "V42_Credit", -1),
                prefs.GetInt("V42_Tickets", -1),
                game_recall::ReadFreeGames(prefs),
                prefs.GetInt("Fever_01", -1),
                prefs.GetInt("Fever_02", -1),
                prefs.GetInt("Ads_cnt", -1),
                {MyTools::GetLong(prefs, "Jp_All", -1), MyTools::GetLong(prefs, "Jp_777Blue", -1),
                 MyTools::GetLong(prefs, "Jp_777Red", -1)}};
    }
};

// Three runs: one plays the game out and notes the result, one plays to the kill state and is
// closed there, and one starts on what the kill left. With the win offered as a choice, for
// example, both ways end at 10000 - 80 + 21969 + 5000 = 36889.
TEST_P(MachineRecall, TheNextStartFinishesTheGameAsPlayedToItsEnd) {
    const MachineCase& c = GetParam();
    Outcome played{};
    {
        // Each run sits in a block of its own, so its engine is gone before the next begins;
        // RunningContext() and Rec name no run and would otherwise have two to choose from.
        AppRun app;
        app.Start();
        Cs_PlayV42* screen = Open(app);
        ASSERT_NO_FATAL_FAILURE(Reach(app, screen, c.playedOut));
        ASSERT_NO_FATAL_FAILURE(PlayOut(app, screen));
        played = Stored(app.prefs());
        EXPECT_EQ(played.credit, Rec<V42_Data>().MyCoins);
    }
    std::map<std::string, Entry> saved;
    {
        AppRun app;
        app.Start();
        Cs_PlayV42* screen = Open(app);
        ASSERT_NO_FATAL_FAILURE(Reach(app, screen, c.kill));
        ASSERT_EQ(MachineState(), c.state);
        if (*c.panel) {
            ASSERT_EQ(screen->Cs_CompareUI->Play_PA, c.panel);
        }
        saved = app.Kill();
    }
    AppRun next(saved);
    next.Start();
    // Read before the machine is opened: finishing the game is the start's work, not the screen's.
    const Outcome after = Stored(next.prefs());
    RecordProperty("credit", std::to_string(after.credit));
    RecordProperty("free_games", after.freeGames);
    EXPECT_EQ(Rec<GsData>().MyCoins, played.credit);
    EXPECT_EQ(after.credit, played.credit);
    EXPECT_EQ(after.tickets, played.tickets);
    EXPECT_EQ(after.freeGames, played.freeGames);
    EXPECT_EQ(after.fever1, played.fever1);
    EXPECT_EQ(after.fever2, played.fever2);
    EXPECT_EQ(after.adsCnt, played.adsCnt);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(after.jackpots[k], played.jackpots[k]) << "jackpot " << k;
    // With the record cleared, a further start has nothing left to pay.
    EXPECT_EQ(game_recall::ReadGame(next.prefs()).step, game_recall::GameStep::None);
    // The machine opened again carries on from there: nothing is paid twice.
    Cs_PlayV42* screen = Open(next);
    EXPECT_EQ(Rec<V42_Data>().MyCoins, played.credit);
    EXPECT_EQ(screen->FreeGameCnt, played.freeGames);
}

INSTANTIATE_TEST_SUITE_P(
    EveryState, MachineRecall,
    ::testing::Values(
        MachineCase{"WaitingForABet", Machine::Idle, Machine::Idle, "PA_PlayGame", ""},
        MachineCase{"ReelsTurning", Machine::Rolling, Machine::Rolling, "PA_Roll", ""},
        MachineCase{"ReelsTurningAtTheTopBet", Machine::RollingAtTopBet, Machine::RollingAtTopBet, "PA_Roll",
                    ""},
        MachineCase{"LostGameEnding", Machine::LostGameEnding, Machine::LostGameEnding, "PA_InitGame", ""},
        MachineCase{"WinShown", Machine::WinShown, Machine::WinShown, "PA_ShowWin", ""},
        MachineCase{"ChoiceOffered", Machine::ChoiceOffered, Machine::ChoiceOffered, "PA_Compare", ""},
        MachineCase{"DoubleUpNotSetUp", Machine::DoubleUpNotSetUp, Machine::DoubleUpWaiting, "PA_CkCompare",
                    "PA_Init"},
        MachineCase{"DoubleUpWaiting", Machine::DoubleUpWaiting, Machine::DoubleUpWaiting, "PA_CkCompare",
                    "PA_Wait"},
        MachineCase{"DoubleUpGuessPending", Machine::DoubleUpGuessing, Machine::DoubleUpWaiting,
                    "PA_CkCompare", "PA_Compare"},
        MachineCase{"DoubleUpWonBlinking", Machine::DoubleUpWonBlinking, Machine::DoubleUpTakenAtTwo,
                    "PA_CkCompare", "PA_Win"},
        MachineCase{"DoubleUpWonLevelOne", Machine::DoubleUpWonLevelOne, Machine::DoubleUpWonLevelOne,
                    "PA_CkCompare", "PA_Wait"},
        MachineCase{"DoubleUpSecondGuessPending", Machine::DoubleUpSecondGuess, Machine::DoubleUpWonLevelOne,
                    "PA_CkCompare", "PA_Compare"},
        MachineCase{"DoubleUpLostBlinking", Machine::DoubleUpLostBlinking, Machine::DoubleUpLostBlinking,
                    "PA_CkCompare", "PA_Lose"},
        MachineCase{"DoubleUpLostOver", Machine::DoubleUpLostOver, Machine::DoubleUpLostOver, "PA_CkCompare",
                    "PA_Over"},
        MachineCase{"DoubleUpTakenAtTwo", Machine::DoubleUpTakenAtTwo, Machine::DoubleUpTakenAtTwo,
                    "PA_AddCoin_Compare", ""},
        MachineCase{"CountingUp", Machine::CountingUp, Machine::CountingUp, "PA_AddCoin", ""},
        MachineCase{"CountingUpNoGamesBonus", Machine::CountingUpBonusNotDue, Machine::CountingUpBonusNotDue,
                    "PA_AddCoin", ""},
        MachineCase{"CountingUpSavedElsewhere", Machine::CountingUpSavedElsewhere, Machine::CountingUp,
                    "PA_AddCoin", ""},
        MachineCase{"CountedBeforeTheFeverCheck", Machine::CountedBonusCheck, Machine::CountedBonusCheck,
                    "PA_CkWinBonus", ""},
        MachineCase{"FeverShow", Machine::FeverShow, Machine::FeverShow, "PA_ShowWinBonus", ""},
        MachineCase{"FreeGamesGranted", Machine::FreeGamesGranted, Machine::FreeGamesGranted, "PA_FreePlay",
                    ""},
        MachineCase{"FreeGameReelsTurning", Machine::FreeGameRolling, Machine::FreeGameRolling, "PA_Roll",
                    ""},
        MachineCase{"AdCountPause", Machine::AdCountPause, Machine::AdCountPause, "PA_Ads_Show", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The player is told in a short message, in the game's language, by the first lobby; the wheel
// it opens by itself waits until the message is read.
TEST_F(MachineRecall, TheFirstLobbyTellsWhatTheStartFinished) {
    // 26969 is 60 x 80 for the window, 15880 and 1289 from the jackpot and the 5000 bonus. At
    // CountedBonusCheck the win is in the credit already and the game leads on to free games, so
    // those are what is left to tell.
    const struct {
        Machine kill;
        int languageMode;
        const char* told;
    } cases[] = {// the nine 3s' win, and the bonus the first game of a fresh store ends with
                 {Machine::ChoiceOffered, 1, "Your last game was finished!\n\n+ 26969 "},
                 {Machine::ChoiceOffered, 0, "上局遊戲完成!\n\n+ 26969 分"},
                 {Machine::CountedBonusCheck, 1, "Your last game was finished!\n\nFree X10"},
                 {Machine::CountedBonusCheck, 0, "上局遊戲完成!\n\n免費旋轉 X10"}};
    for (const auto& c : cases) {
        std::map<std::string, Entry> saved;
        {
            AppRun app;
            app.Start();
            Cs_PlayV42* screen = Open(app);
            ASSERT_NO_FATAL_FAILURE(Reach(app, screen, c.kill));
            saved = app.Kill();
        }
        AppRun next(saved);
        next.Start();
        EXPECT_TRUE(Rec<LeftGames>().ToTell);
        // The start leaves the facts in LeftGames and the lobby words them, so the language may be
        // set this late, but before the lobby's first frame.
        Rec<GsData>().LanguageMode = c.languageMode;
        GameObject* lobby = Instantiate("Prefabs/GameLobby");
        next.Frames(1);
        auto* tip = lobby->GetComponent<Cs_Lobby>()->Cs_Tip;
        EXPECT_TRUE(tip->gameObject->activeSelf());
        EXPECT_EQ(tip->Tx_Note->text(), c.told);
        EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().OpenWheels, 0);
        next.Click(tip->Btn_OK->GetComponent<::Button>());
        next.Frames(1);
        EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().OpenWheels, 1);
        EXPECT_FALSE(Rec<LeftGames>().ToTell);
    }
}

// A store written before games were kept, and kept records that are damaged: an older store
// loads as it always did, and damage never pays more than the record can stand for.
TEST(StoredGame, OlderStoresLoadAsBeforeAndDamagedRecordsPayNoMoreThanTheyHold) {
    Log::SetEcho(false);
    // In an Entry the flag says whether the text or the whole number holds the value: the credit
    // and the jackpots are text, the small counters numbers. Ads_cnt is 2, so no games bonus comes
    // into the sums below.
    const std::map<std::string, Entry> older = {
        {"V42_Credit", {true, 0, "12345"}}, {"V42_Tickets", {false, 3, ""}},   {"Jp_All", {true, 0, "20000"}},
        {"Jp_777Blue", {true, 0, "26000"}}, {"Jp_777Red", {true, 0, "36000"}}, {"Fever_01", {false, 2, ""}},
        {"Fever_02", {false, 1, ""}},       {"Ads_cnt", {false, 2, ""}}};
    // Where a record makes sense its win is paid once: 12345 + 500 = 12845 for the drawn game, to
    // which the damaged window adds nothing, and 12345 + 4445 = 16790 for the wheel. The lost
    // double-up pays 500 x 0. An unknown step, a win that is no number and a prize above the
    // wheel's largest pay nothing at all.
    const struct {
        const char* name;
        std::map<std::string, Entry> added;
        int64_t credit;
    } cases[] = {
        {"an older store", {}, 12345},
        {"a step no game has", {{"V42_GameStep", {false, 9, ""}}, {"V42_GameWin", {true, 0, "500"}}}, 12345},
        {"a win that is no number",
         {{"V42_GameStep", {false, 2, ""}}, {"V42_GameWin", {true, 0, "5x"}}},
         12345},
        {"a drawn game without its window",
         {{"V42_GameStep", {false, 1, ""}},
          {"V42_GameWin", {true, 0, "500"}},
          {"V42_GameFrame", {true, 0, "12"}}},
         12845},
        {"a lost double-up",
         {{"V42_GameStep", {false, 2, ""}},
          {"V42_GameWin", {true, 0, "500"}},
          {"V42_GameRate", {false, 0, ""}}},
         12345},
        {"more than a wheel prize", {{"Bonus_Win", {false, 777777, ""}}}, 12345},
        {"a part of a wheel prize", {{"Bonus_Win", {false, 4445, ""}}}, 16790},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, Entry> saved = older;
        // insert keeps a key that is there already, so a case can add keys but not replace one of
        // the older store's.
        saved.insert(c.added.begin(), c.added.end());
        AppRun app(saved);
        app.Start();
        EXPECT_EQ(Rec<GsData>().MyCoins, c.credit);
        EXPECT_EQ(Rec<GsData>().MyTickets, 3);
        Rec<GsData>().LanguageMode = 1;
        GameObject* root = Instantiate("vorn42/Prefabs/PlayV42_En");
        app.Frames(2);
        const Cs_PlayV42* screen = root->GetComponent<Cs_PlayV42>();
        EXPECT_EQ(screen->FreeGameCnt, 0);
        EXPECT_EQ(screen->NewJp.all, 0);
        EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 20000);
        EXPECT_EQ(Rec<V42_Data>().Fever_01, 2);
        EXPECT_EQ(Rec<V42_Data>().MyCoins, c.credit);
    }
    Log::SetEcho(true);
}

// The wheel: the prize drawn with the spent ticket is paid at the next start, whenever the app
// was closed.
enum class Wheel { Waiting, FastTurns, SlowTurn, PrizeShown, CountingUp, CountingUpSavedElsewhere };
// One state for each case is enough, as a spun wheel leaves the player no choice: going on from
// the kill state by waiting gives the expected result.
struct WheelCase {
    const char* name;
    Wheel kill;
    const char* state;
};
void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << c.name;
}

class WheelRecall : public ::testing::TestWithParam<WheelCase> {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    static Cs_LuckyBonusGame* Open(AppRun& app) {
        GameObject* root = Instantiate("Prefabs/LuckBonusGame");
        app.Frames(2);
        return root->GetComponent<Cs_LuckyBonusGame>();
    }
    // Asserts for itself, unlike the machine's RunUntil, and passes at once if the wheel is in the
    // state already, as for Waiting with Pa_Play.
    static void RunUntil(AppRun& app, const char* state) {
        for (int i = 0; i < 600 && WheelState() != state; ++i)
            app.Frames(1);
        ASSERT_EQ(WheelState(), state);
    }
    // After the click the wheel goes through Pa_Roll, Pa_Roll_1, Pa_Roll_2 and Pa_Add by itself,
    // and each case returns as soon as its stage is reached. The checks must stay in that order.
    static void Reach(AppRun& app, Cs_LuckyBonusGame* wheel, Wheel w) {
        if (w == Wheel::Waiting) return;
        RunningContext().outcome.Queue(5); // the stop of the 50000 prize
        app.Click(wheel->MyBTN_Spin);
        if (w == Wheel::FastTurns) return app.Frames(10);
        if (w == Wheel::SlowTurn) return RunUntil(app, "Pa_Roll_1");
        if (w == Wheel::PrizeShown) return RunUntil(app, "Pa_Roll_2");
        RunUntil(app, "Pa_Add");
        app.Frames(5);
        if (w != Wheel::CountingUpSavedElsewhere) return;
        app.prefs().Save(); // another part saves mid-count (the lobby's reward, say)
        app.Frames(2);
    }
};

// The same Reach runs twice on fresh stores, once followed by a wait for Pa_Play so that the prize
// is fully counted, once by the kill. At FastTurns, for example, the ticket is spent and 50000 is
// owed but not yet shown; the next start has to pay it.
TEST_P(WheelRecall, TheNextStartPaysThePrizeTheTicketBought) {
    const WheelCase& c = GetParam();
    int64_t playedCredit = 0;
    int32_t playedTickets = 0;
    {
        AppRun app;
        app.Start();
        Cs_LuckyBonusGame* wheel = Open(app);
        ASSERT_NO_FATAL_FAILURE(Reach(app, wheel, c.kill));
        ASSERT_NO_FATAL_FAILURE(RunUntil(app, "Pa_Play"));
        playedCredit = MyTools::GetLong(app.prefs(), "V42_Credit", -1);
        playedTickets = app.prefs().GetInt("V42_Tickets", -1);
        EXPECT_EQ(playedCredit, Rec<GsData>().MyCoins);
    }
    std::map<std::string, Entry> saved;
    {
        AppRun app;
        app.Start();
        Cs_LuckyBonusGame* wheel = Open(app);
        ASSERT_NO_FATAL_FAILURE(Reach(app, wheel, c.kill));
        ASSERT_EQ(WheelState(), c.state);
        saved = app.Kill();
    }
    AppRun next(saved);
    next.Start();
    RecordProperty("credit", std::to_string(Rec<GsData>().MyCoins));
    RecordProperty("tickets", Rec<GsData>().MyTickets);
    EXPECT_EQ(Rec<GsData>().MyCoins, playedCredit);
    EXPECT_EQ(Rec<GsData>().MyTickets, playedTickets);
    EXPECT_EQ(MyTools::GetLong(next.prefs(), "V42_Credit", -1), playedCredit);
    EXPECT_EQ(next.prefs().GetInt("V42_Tickets", -1), playedTickets);
    // Nothing may stay owed, or the following start would pay the prize again.
    EXPECT_EQ(next.prefs().GetInt(store_keys::WheelPrizeOwed, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryState, WheelRecall,
                         ::testing::Values(WheelCase{"WaitingForASpin", Wheel::Waiting, "Pa_Play"},
                                           WheelCase{"FastTurns", Wheel::FastTurns, "Pa_Roll"},
                                           WheelCase{"SlowTurn", Wheel::SlowTurn, "Pa_Roll_1"},
                                           WheelCase{"PrizeShown", Wheel::PrizeShown, "Pa_Roll_2"},
                                           WheelCase{"CountingUp", Wheel::CountingUp, "Pa_Add"},
                                           WheelCase{"CountingUpSavedElsewhere",
                                                     Wheel::CountingUpSavedElsewhere, "Pa_Add"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
