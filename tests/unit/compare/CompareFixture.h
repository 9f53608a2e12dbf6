#pragma once
#include "compare/Compare_layout.h"
#include "compare/Cs_Compare.h"
#include "engine/DoubleUp.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Layout.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/StateWriter.h"
#include "state/V42_Data.h"
#include "tests/unit/Records.h"
#include "tests/unit/shell/ShellFixture.h"
#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

// A card by suit 1..4 and rank 1..13, as its picture index (Num - 1).
inline int Card(int suit, int rank) {
    return (suit - 1) * 13 + rank - 1;
}

// Queues the 52 shuffle draws that turn `deck` into one with the given cards (picture indices)
// on top, position 0 first.
inline void QueueDeckTop(CARDINFO (&from)[Cs_Compare::DeckSize], const std::vector<int>& top) {
    CARDINFO deck[Cs_Compare::DeckSize];
    std::copy(std::begin(from), std::end(from), deck);
    for (int i = 0; i < Cs_Compare::DeckSize; ++i) {
        int c = i;
        if (i < int(top.size()))
            while (deck[c].Num - 1 != top[i])
                ++c;
        std::swap(deck[i], deck[c]);
        RunningContext().outcome.Queue(c);
    }
}

// Queues a shuffle of `deck` whose level k reveals levelCards[k - 1] (levels reveal deck
// positions 4..0); levels not given get cards no test asks for.
inline void QueueLevelCards(CARDINFO (&deck)[Cs_Compare::DeckSize], const std::vector<int>& levelCards) {
    std::vector<int> top(Cs_Compare::Levels, -1);
    std::set<int> used(levelCards.begin(), levelCards.end());
    for (size_t k = 0; k < levelCards.size(); ++k)
        top[Cs_Compare::Levels - 1 - k] = levelCards[k];
    int filler = Cs_Compare::DeckSize - 1;
    for (int& t : top)
        if (t < 0) {
            while (used.count(filler))
                --filler;
            t = filler--;
        }
    QueueDeckTop(deck, top);
}

// The panel on a screen of its own, opened the way the slot machine screen opens it.
class CompareFixture : public ShellFixture {
  protected:
    void SetUp() override { ShellFixture::SetUp(); }
    void TearDown() override {
        EXPECT_EQ(RunningContext().outcome.QueuedCount(), 0u) << "a queued draw was not taken";
        EXPECT_EQ(RunningContext().outcome.QueueError(), "");
        ShellFixture::TearDown();
    }

    void Build(bool english) {
        Rec<GsData>().LanguageMode = english ? 1 : 0;
        auto root = layout::Screen("Screen");
        panel = &BuildPlayCompareUI(*root, &game, Rec<GsData>());
        engine.scene().Add(std::move(root));
        Frames(1);
    }
    // Opens a game with this stake; level k reveals levelCards[k - 1].
    void Open(int64_t stake, const std::vector<int>& levelCards = {}, bool english = true) {
        if (!game) Build(english);
        if (!levelCards.empty()) {
            // The game builds its deck when first shown and reshuffles that same deck each game.
            CARDINFO deck[Cs_Compare::DeckSize];
            std::copy(std::begin(game->AllPa), std::end(game->AllPa), deck);
            if (deck[0].Num == 0) double_up::InitCard(deck);
            QueueLevelCards(deck, levelCards);
        }
        Rec<V42_Data>().WinScoreNum = stake;
        panel->SetActive(true);
        game->Play_PA = "PA_Init";
        Frames(1);
    }
    // Presses the button where it lies on screen, so a disabled or hidden button takes nothing.
    void Tap(Button* b) {
        const Vec2 p = WorldQuadOf(*b->gameObject).center;
        engine.PointerDown(p);
        engine.PointerUp(p);
        Frames(1);
    }
    // Runs frames until the result has stopped blinking (at most 3 s).
    void Settle() {
        for (int i = 0; i < 180 && (game->Play_PA == "PA_Win" || game->Play_PA == "PA_Lose"); ++i)
            Frames(1);
    }
    void Play(bool big) {
        Tap(game->BTN_Compare);
        Tap(big ? game->BTN_Big : game->BTN_Small);
        Settle();
    }
    std::string State(const char* field) const {
        StateWriter w;
        game->WriteState(w);
        const std::string* v = w.Find(std::string("Cs_Compare.") + field);
        return v ? *v : "<missing>";
    }
    static bool Shown(const Component* c) { return c->gameObject->activeSelf(); }
    static uint8_t TextAlpha(const Button* b) {
        return b->gameObject->Find("Text")->GetComponent<Text>()->color().a;
    }
    Sprite Face(int deckPosition) const { return game->Spr_Card[game->AllPa[deckPosition].Num - 1]; }

    GameObject* panel = nullptr;
    Cs_Compare* game = nullptr;
};
