/*
 * Checks the double-up card game, first its deck functions alone and then the whole panel. A game
 * runs from PA_Init to PA_Wait, to PA_Compare once the compare button is pressed, and to PA_Win or
 * PA_Lose after a guess; when the result has blinked, it returns to PA_Wait or ends in PA_Over,
 * and leaving sets PA_Exit. The fixture queues shuffle draws so that each level reveals a chosen
 * card. The result handed back is Cmp_WinRate, a multiplier of the stake, while the stake in
 * V42_Data stays as it was.
 */
#include "engine/DoubleUp.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "tests/unit/Records.h"
#include "tests/unit/compare/CompareFixture.h"
#include <algorithm>

namespace {
constexpr bool Big = true, Small = false;
// Level cards that win every guess: big with a king, small with an ace.
const std::vector<int> Kings = {Card(1, 13), Card(2, 13), Card(3, 13), Card(4, 13), Card(1, 12)};
} // namespace

TEST(CompareDeck, InitCardOrdersBySuitThenRank) {
    CARDINFO deck[Cs_Compare::DeckSize];
    double_up::InitCard(deck);
    for (int i = 0; i < Cs_Compare::DeckSize; ++i) {
        EXPECT_EQ(deck[i].Num, i + 1);
        EXPECT_EQ(deck[i].cType, i / 13 + 1);
        EXPECT_EQ(deck[i].cValue, i % 13 + 1);
    }
    // Card(3, 7) is 2 * 13 + 6 = 32, one less than Num, because picture indices count from 0 and
    // Num from 1.
    EXPECT_EQ(deck[Card(3, 7)], (CARDINFO{33, 3, 7}));
}

TEST(CompareDeck, ShuffleSwapsEachPositionWithTheDrawnOneAnywhereInTheDeck) {
    HeadlessServices services;
    Engine engine(services.Services());
    CARDINFO deck[Cs_Compare::DeckSize];
    double_up::InitCard(deck);
    // Position 0 takes the last card, then position 1 swaps back with position 0; every other
    // draw names its own position, which leaves the card where it is.
    RunningContext().outcome.Queue(51);
    // The first draw has put 52 at position 0 and 1 at position 51. This one swaps that 52 with
    // the 2 at position 1, so the deck begins 2, 52.
    RunningContext().outcome.Queue(0);
    for (int i = 2; i < Cs_Compare::DeckSize; ++i)
        RunningContext().outcome.Queue(i);
    double_up::RandomCard(deck, RunningContext().outcome);
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 0u);
    EXPECT_EQ(deck[0].Num, 2);
    EXPECT_EQ(deck[1].Num, 52);
    EXPECT_EQ(deck[51].Num, 1);
    for (int i = 2; i < 51; ++i)
        EXPECT_EQ(deck[i].Num, i + 1);
}

TEST(CompareDeck, ShuffleDrawsOnlyFromTheOutcomeStreamAndKeepsEveryCard) {
    HeadlessServices services;
    Engine engine(services.Services(99));
    // The copies mark where both streams stand before the shuffle. Once 52 draws are taken from
    // the outcome copy, its next value agrees with the real stream if the shuffle took as many;
    // the cosmetic copy is not advanced, so a match there means the shuffle left that stream
    // alone.
    RandomStream cosmeticCopy = RunningContext().cosmetic;
    RandomStream outcomeCopy = RunningContext().outcome;
    CARDINFO deck[Cs_Compare::DeckSize];
    double_up::InitCard(deck);
    double_up::RandomCard(deck, RunningContext().outcome);
    for (int i = 0; i < Cs_Compare::DeckSize; ++i)
        outcomeCopy.Range(0, Cs_Compare::DeckSize);
    EXPECT_EQ(RunningContext().outcome.Next64(), outcomeCopy.Next64()) << "exactly 52 outcome draws";
    EXPECT_EQ(RunningContext().cosmetic.Next64(), cosmeticCopy.Next64());
    std::vector<int> nums;
    for (auto& c : deck)
        nums.push_back(c.Num);
    // Sorted, the deck must read 1 to 52 again, which exposes a card that was lost or doubled by a
    // swap.
    std::sort(nums.begin(), nums.end());
    for (int i = 0; i < Cs_Compare::DeckSize; ++i)
        EXPECT_EQ(nums[i], i + 1);
}

TEST_F(CompareFixture, LoadsTheCardPictureSetInFaceOrder) {
    Build(true);
    panel->SetActive(true);
    Frames(1);
    // Indices 0 to 51 are the faces in the order Card() computes, so a face is found as Num - 1;
    // index 52 is the back.
    ASSERT_EQ(game->Spr_Card.size(), 54u);
    EXPECT_EQ(game->Spr_Card[Card(1, 1)].name(), "cards/card_00");
    EXPECT_EQ(game->Spr_Card[Card(4, 13)].name(), "cards/card_51");
    EXPECT_EQ(game->Spr_CardBG.name(), "cards/card_52");
    EXPECT_EQ(game->AllPa[Card(2, 5)], (CARDINFO{Card(2, 5) + 1, 2, 5}));
}

TEST_F(CompareFixture, SetIniDealsAFreshTableAndWaits) {
    Open(1200, {Card(1, 9)});
    EXPECT_EQ(game->Play_PA, "PA_Wait");
    EXPECT_TRUE(Log::Contains("Compare: PA_Init-->PA_Wait"));
    EXPECT_EQ(game->Cmp_WinRate, 1);
    EXPECT_EQ(State("PassLV"), "0");
    EXPECT_EQ(game->AllPa[4].Num - 1, Card(1, 9));
    for (Image* c : game->NewCard) {
        EXPECT_TRUE(Shown(c));
        EXPECT_EQ(c->sprite, game->Spr_CardBG);
    }
    // The history row starts with deck positions 9 down to 5, just behind positions 4 to 0, which
    // the levels reveal.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(game->OldCard[i]->sprite, Face(9 - i)) << i;
    EXPECT_EQ(game->Txt_WinScore->text(), "1200");
    EXPECT_EQ(game->Txt_WinScore01->text(), "1200");
    EXPECT_FALSE(Shown(game->Txt_WinTip01));
    EXPECT_TRUE(game->BTN_Compare->interactable);
    EXPECT_TRUE(Shown(game->BTN_Score));
    EXPECT_TRUE(game->BTN_Score->interactable);
    EXPECT_FALSE(game->BTN_Big->interactable);
    EXPECT_FALSE(game->BTN_Small->interactable);
    EXPECT_FALSE(Shown(game->BTN_Exit));
}

TEST_F(CompareFixture, SetBtnFadesOnlyTheLabelsOpacity) {
    Build(true);
    Text* label = game->BTN_Big->gameObject->Find("Text")->GetComponent<Text>();
    const Color before = label->color();
    Cs_Compare::SetBtn(game->BTN_Big, false);
    EXPECT_FALSE(game->BTN_Big->interactable);
    EXPECT_EQ(label->color(), (Color{before.r, before.g, before.b, 41}));
    Cs_Compare::SetBtn(game->BTN_Big, true);
    EXPECT_TRUE(game->BTN_Big->interactable);
    EXPECT_EQ(label->color(), (Color{before.r, before.g, before.b, 255}));
}

TEST_F(CompareFixture, SevenWinsBothWaysAndTheRankAloneDecides) {
    struct Case {
        int suit, rank;
        bool big, wins;
    } cases[] = {
        {1, 7, Big, true},  {4, 7, Small, true},   {2, 8, Big, true},  {3, 8, Small, false},
        {2, 6, Big, false}, {1, 6, Small, true},   {1, 1, Big, false}, {4, 1, Small, true},
        {3, 13, Big, true}, {2, 13, Small, false},
    };
    for (const auto& c : cases) {
        Open(100, {Card(c.suit, c.rank)});
        Tap(game->BTN_Compare);
        Tap(c.big ? game->BTN_Big : game->BTN_Small);
        // Checked before Settle(), because once the blinking ends the state has moved on to
        // PA_Wait or PA_Over and no longer names the result.
        EXPECT_EQ(game->Play_PA, c.wins ? "PA_Win" : "PA_Lose")
            << c.suit << "/" << c.rank << " big " << c.big;
        EXPECT_EQ(game->NewCard[0]->sprite, game->Spr_Card[Card(c.suit, c.rank)]);
        Settle();
    }
}

// The rate starts at 1 and doubles with each of the first four wins, so leaving before a guess
// returns the plain stake and leaving after three wins gives 1000 * 8 = 8000.
TEST_F(CompareFixture, TakingTheWinHandsBackTheMultiplierReached) {
    struct Case {
        int levelsWon;
        int rate;
        const char* win;
    } cases[] = {{0, 1, "1000"}, {1, 2, "2000"}, {2, 4, "4000"}, {3, 8, "8000"}, {4, 16, "16000"}};
    for (const auto& c : cases) {
        Open(1000, Kings);
        for (int k = 0; k < c.levelsWon; ++k)
            Play(Big);
        ASSERT_EQ(game->Play_PA, "PA_Wait");
        EXPECT_EQ(game->Cmp_WinRate, c.rate);
        EXPECT_EQ(game->Txt_WinScore->text(), c.win);
        audio.played.clear();
        Tap(game->BTN_Score);
        EXPECT_EQ(game->Play_PA, "PA_Exit") << c.levelsWon;
        EXPECT_EQ(game->Cmp_WinRate, c.rate) << c.levelsWon;
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(audio.played, std::vector<std::string>{"Cmp_Btn"});
        EXPECT_EQ(Rec<V42_Data>().WinScoreNum, 1000) << "the game never touches the win itself";
    }
}

TEST_F(CompareFixture, WinningAllFiveHandsBack50AndOnlyTheScoreButtonLeadsOut) {
    Open(1000, Kings);
    for (int k = 0; k < 4; ++k)
        Play(Big);
    Tap(game->BTN_Compare);
    Tap(game->BTN_Big);
    EXPECT_EQ(game->Txt_WinScore->text(), "50000");
    EXPECT_EQ(game->Cmp_WinRate, 16) << "settled only when the blinking ends";
    Settle();
    EXPECT_EQ(game->Play_PA, "PA_Over");
    EXPECT_EQ(game->Cmp_WinRate, 50);
    EXPECT_FALSE(game->BTN_Compare->interactable);
    EXPECT_FALSE(game->BTN_Big->interactable);
    EXPECT_FALSE(game->BTN_Small->interactable);
    EXPECT_FALSE(Shown(game->BTN_Exit));
    EXPECT_TRUE(game->BTN_Score->interactable);
    // Called directly, since the button is disabled by now and a tap would not reach the handler's
    // own state check.
    game->Fun_GoCompare();
    EXPECT_EQ(game->Play_PA, "PA_Over");
    Tap(game->BTN_Score);
    EXPECT_EQ(game->Play_PA, "PA_Exit");
    EXPECT_EQ(game->Cmp_WinRate, 50);
}

TEST_F(CompareFixture, ALossAtAnyLevelHandsBackZeroAndOffersOnlyExit) {
    for (int level = 1; level <= 5; ++level) {
        // Wins up to the level under test, then a losing card: for level 3 the list is king, king,
        // three. The cards in such a list must differ from each other, because QueueDeckTop
        // searches from the current position onwards and would run past the deck looking for one
        // already placed.
        std::vector<int> cards(Kings.begin(), Kings.begin() + level - 1);
        cards.push_back(Card(2, 3)); // a three: big loses
        Open(1000, cards);
        for (int k = 1; k < level; ++k)
            Play(Big);
        Tap(game->BTN_Compare);
        Tap(game->BTN_Big);
        EXPECT_EQ(game->Play_PA, "PA_Lose");
        EXPECT_EQ(game->Txt_WinScore->text(), "0");
        EXPECT_EQ(game->Txt_WinTip01->text(), "Lose");
        Settle();
        EXPECT_EQ(game->Play_PA, "PA_Over") << level;
        EXPECT_EQ(game->Cmp_WinRate, 0) << level;
        EXPECT_FALSE(Shown(game->BTN_Score));
        EXPECT_TRUE(Shown(game->BTN_Exit));
        EXPECT_TRUE(Shown(game->Txt_WinTip01));
        Tap(game->BTN_Exit);
        EXPECT_EQ(game->Play_PA, "PA_Exit");
        EXPECT_EQ(game->Cmp_WinRate, 0);
    }
}

TEST_F(CompareFixture, HandlersDoNothingOutsideTheirStates) {
    Open(1000, {Card(1, 13), Card(1, 2)});
    struct Snapshot {
        std::string state, level;
        int rate;
    };
    // Captures the three values a stray handler call could disturb: the state, the level counter
    // and the multiplier. A new snapshot is needed after each legitimate step, or the comparison
    // would be with the state before it.
    auto snap = [&] { return Snapshot{game->Play_PA, State("PassLV"), game->Cmp_WinRate}; };
    auto unchanged = [&](const Snapshot& s, const char* what) {
        EXPECT_EQ(game->Play_PA, s.state) << what;
        EXPECT_EQ(State("PassLV"), s.level) << what;
        EXPECT_EQ(game->Cmp_WinRate, s.rate) << what;
    };

    Snapshot s = snap(); // PA_Wait: no guess before the compare button
    game->Fun_BTN_Big();
    game->Fun_BTN_Small();
    unchanged(s, "guess in PA_Wait");

    game->Fun_GoCompare();
    s = snap(); // PA_Compare: neither a second compare nor leaving with the stake
    game->Fun_GoCompare();
    game->Fun_BTN_ExitScore();
    unchanged(s, "compare/exit in PA_Compare");

    game->Fun_BTN_Big(); // a king: PA_Win
    s = snap();
    game->Fun_BTN_Big();
    game->Fun_GoCompare();
    game->Fun_BTN_ExitScore();
    unchanged(s, "any button while the win blinks");
    Settle();

    Play(Big); // a two: PA_Lose, then PA_Over
    game->Fun_BTN_Big();
    game->Fun_BTN_Small();
    game->Fun_GoCompare();
    EXPECT_EQ(game->Play_PA, "PA_Over");
    // The level counter includes the lost guess: one win and one loss make 2, while the multiplier
    // has dropped to 0.
    EXPECT_EQ(State("PassLV"), "2");
    EXPECT_EQ(game->Cmp_WinRate, 0);

    game->Fun_BTN_ExitScore();
    s = snap(); // PA_Exit, and then idle ("") once the slot machine has read the result
    for (const char* idle : {"PA_Exit", "", "PA_Start"}) {
        // The state is forced and the snapshot follows it, so the check is that the handlers and a
        // frame leave even an idle state alone, with the level and rate of the lost game kept.
        game->Play_PA = idle;
        s.state = idle;
        game->Fun_GoCompare();
        game->Fun_BTN_Big();
        game->Fun_BTN_ExitScore();
        Frames(1);
        unchanged(s, idle);
    }
}

TEST_F(CompareFixture, HiddenAndDisabledButtonsTakeNoTaps) {
    // The card is a two, so the guess of big further down loses and the exit button takes the
    // place of the score button.
    Open(1000, {Card(1, 2)});
    Tap(game->BTN_Big);
    EXPECT_EQ(game->Play_PA, "PA_Wait");
    Tap(game->BTN_Compare);
    Tap(game->BTN_Compare);
    Tap(game->BTN_Score);
    EXPECT_EQ(game->Play_PA, "PA_Compare");
    Tap(game->BTN_Big);
    Settle();
    Tap(game->BTN_Score); // hidden: the exit button lies there now
    EXPECT_EQ(game->Play_PA, "PA_Exit");
    EXPECT_EQ(game->Cmp_WinRate, 0);
}

TEST_F(CompareFixture, LevelAndResultTextsInBothLanguages) {
    struct Case {
        bool english;
        const char *before, *afterOne, *afterTwo, *win, *lose;
    } cases[] = {
        {true, "Lv 0", "Lv 1", "Lv 2", "Win!", "Lose"},
        {false, "第1關", "第1關", "第2關", "贏了", "輸了"},
    };
    for (const auto& c : cases) {
        engine.scene().DestroyAll();
        // DestroyAll has freed the old panel, so the pointer must not be used again. Build() runs
        // here rather than inside Open(), which builds when game is null, so that the level text
        // can be read before the first game.
        game = nullptr;
        Build(c.english);
        panel->SetActive(true);
        Frames(1);
        EXPECT_EQ(game->Txt_NowLevel->text(), c.before) << "before the first game";
        Open(500, {Card(1, 13), Card(1, 2)}, c.english);
        EXPECT_EQ(game->Txt_NowLevel->text(), c.before);
        Tap(game->BTN_Compare);
        Tap(game->BTN_Big);
        EXPECT_EQ(game->Txt_NowLevel->text(), c.afterOne);
        EXPECT_EQ(game->Txt_WinTip01->text(), c.win);
        Settle();
        Play(Big);
        EXPECT_EQ(game->Txt_NowLevel->text(), c.afterTwo);
        EXPECT_EQ(game->Txt_WinTip01->text(), c.lose);
    }
}

TEST_F(CompareFixture, StakeOf1200ShowsEightTimesAfterLevelThreeAndZeroAfterALoss) {
    // A king wins with big, an ace with small and a seven with small, giving 1200 times 2, 4 and
    // 8. The final two loses with big, and the 9600 reached falls to 0.
    Open(1200, {Card(1, 13), Card(2, 1), Card(3, 7), Card(4, 2)});
    const char* wins[] = {"2400", "4800", "9600"};
    Play(Big);
    EXPECT_EQ(game->Txt_WinScore->text(), wins[0]);
    Play(Small);
    EXPECT_EQ(game->Txt_WinScore->text(), wins[1]);
    Play(Small);
    EXPECT_EQ(game->Txt_WinScore->text(), wins[2]);
    EXPECT_EQ(game->Cmp_WinRate, 8);
    EXPECT_EQ(game->Txt_WinScore01->text(), "1200") << "the stake stays shown";
    Play(Big);
    EXPECT_EQ(game->Txt_WinScore->text(), "0");
    EXPECT_EQ(game->Cmp_WinRate, 0);
}

TEST_F(CompareFixture, EachWonLevelMovesTheHistoryRowOnAndTurnsOneCardFewerDown) {
    Open(100, Kings);
    for (int level = 1; level <= 4; ++level) {
        // Level k reveals deck position 5 - k, read here before the guess is played. After level 1
        // the history row shows positions 8 down to 4, so the card from position 4 sits in the
        // last slot. Of the later NewCard images, those with an index above the level stay
        // visible: 2, 3 and 4 after level 1, none after level 4.
        const Sprite revealed = Face(5 - level);
        Play(Big);
        EXPECT_EQ(game->OldCard[4]->sprite, revealed) << "the card just won is the newest";
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(game->OldCard[i]->sprite, Face(9 - level - i)) << level << "/" << i;
        EXPECT_EQ(game->NewCard[0]->sprite, game->Spr_CardBG);
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(Shown(game->NewCard[i]), i > level) << level << "/" << i;
    }
}

TEST_F(CompareFixture, ResultBlinksSixTimesAtItsPaceThenStaysShown) {
    struct Case {
        int card;
        const char* state;
        double step;
    } cases[] = {{Card(1, 13), "PA_Win", 0.3}, {Card(1, 2), "PA_Lose", 0.35}};
    for (const auto& c : cases) {
        Open(100, {c.card});
        Tap(game->BTN_Compare);
        audio.played.clear();
        Tap(game->BTN_Big);
        EXPECT_EQ(audio.played,
                  std::vector<std::string>{c.state == std::string("PA_Win") ? "Cmp_Win" : "Cmp_Lose"});
        double t = engine.clock();
        std::vector<bool> shown;
        // Each round first runs a frame exactly one pace after the last step, which must change
        // nothing, and then one a millisecond later, which must advance the blink. Six steps flip
        // the text off and on; the seventh leaves it shown and moves to the next state. A win
        // steps every 0.3 seconds and a loss every 0.35.
        for (int step = 0; step < 7; ++step) {
            const std::string left = State("s_cnt");
            engine.Frame(t + c.step); // not yet: a step waits for the clock to pass the pace
            EXPECT_EQ(State("s_cnt"), left);
            EXPECT_EQ(game->Play_PA, c.state);
            t += c.step + 0.001;
            engine.Frame(t);
            shown.push_back(Shown(game->Txt_WinTip01));
        }
        EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true, true}));
        EXPECT_EQ(game->Play_PA, c.state == std::string("PA_Win") ? "PA_Wait" : "PA_Over");
    }
}

// These are the texts WriteState produces, so a string value carries its quotes. One win gives
// level 1 and rate 2, the first entry of WinRate; the fifth entry is 50 rather than a further
// doubling to 32.
TEST_F(CompareFixture, StateShowsTheFieldsTheSlotMachineReads) {
    Open(100, {Card(1, 13)});
    Play(Big);
    EXPECT_EQ(State("Play_PA"), "\"PA_Wait\"");
    EXPECT_EQ(State("Cmp_WinRate"), "2");
    EXPECT_EQ(State("PassLV"), "1");
    EXPECT_EQ(State("WinRate"), "[2,4,8,16,50]");
}
