/*
 * Runs one double-up game as a state machine: Update steps Play_PA, and each button handler checks
 * it before acting. SetIni shuffles and lays out the table, Fun_GoCompare opens the guess, Guess
 * decides it at once, and StepWin or StepLose blinks the result before play goes on or ends.
 * PassLV, the number of guesses made in this game, selects the next card, the rate and the history
 * shown. Cmp_WinRate catches up only after the blinking, and SecuredRate covers that gap. The
 * stake in V42_Data is read but not changed here.
 */
#include "compare/Cs_Compare.h"
#include "engine/DoubleUp.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/StateWriter.h"
#include "state/GsData.h"
#include "state/V42_Data.h"
#include <cmath>
#include <limits>
#include <utility>

using namespace CompareFlow;

namespace {
constexpr double WinBlinkSeconds = 0.3;
constexpr double LoseBlinkSeconds = 0.35;
// An even count, so the result text that Guess shows is visible again after the last switch. Six
// switches and the closing call make seven delays: about 2.1 seconds for a win, 2.45 for a loss.
constexpr int BlinkSwitches = 6;
constexpr float DisabledTextAlpha = 0.16f;

void SetShown(Component* c, bool shown) {
    if (c) c->gameObject->SetActive(shown);
}
} // namespace

void Cs_Compare::Awake() {
    Sound_Audio = &gameObject->AddComponent<AudioSource>();
}

void Cs_Compare::Start() {
    Spr_Card = Resources::LoadAll("Vorn42/Sprite/compareUI/AllCard54");
    // SetIni only shuffles, so the 52 cards have to be filled in here first. Later games shuffle
    // on from the order the previous one left.
    double_up::InitCard(AllPa);
    ShowLevel();
}

const FlowTable<Cs_Compare>& Cs_Compare::Flow() {
    // States without a step function change from outside Update: PA_Wait, PA_Compare and PA_Over
    // by a button, PA_Start by whoever sets PA_Init.
    static constexpr FlowStep<Cs_Compare> steps[] = {
        {PA_Start},
        {PA_Init, &Cs_Compare::SetIni},
        {PA_Wait},
        {PA_Compare},
        {PA_Win, &Cs_Compare::StepWin},
        {PA_Lose, &Cs_Compare::StepLose},
        {PA_Over},
        {PA_Exit},
        {ResultTaken},
    };
    static constexpr FlowTable<Cs_Compare> flow{"Compare: ", steps};
    return flow;
}

void Cs_Compare::Update() {
    Flow().Run(*this, Play_PA);
}

void Cs_Compare::StepWin() {
    if (!DelayTime_Ck(WinBlinkSeconds) || !Show_WinLose()) return;
    // After the fifth win no card is left, and Show_NextPlay would index NewCard[5], past the
    // array's end. The game ends at rate 50 with only taking the win on offer.
    if (PassLV < Levels) {
        ChangePlayFlow(PA_Wait);
        Show_NextPlay();
    } else {
        ChangePlayFlow(PA_Over);
        Cmp_WinRate = WinRate[PassLV - 1];
        SetBtn(BTN_Score, true);
    }
}

void Cs_Compare::StepLose() {
    if (!DelayTime_Ck(LoseBlinkSeconds) || !Show_WinLose()) return;
    ChangePlayFlow(PA_Over);
    // Both buttons call Fun_BTN_ExitScore and sit in the same place with the same keys, so one is
    // hidden whenever the other is shown.
    SetShown(BTN_Score, false);
    SetShown(BTN_Exit, true);
    Cmp_WinRate = 0;
}

void Cs_Compare::ChangePlayFlow(const std::string& Go) {
    Flow().Change(Play_PA, Go);
}

void Cs_Compare::SetBtn(Button* btn, bool sw) {
    if (!btn) return;
    if (GameObject* label = btn->gameObject->Find("Text"))
        if (auto* text = label->GetComponent<Text>()) {
            Color c = text->color();
            c.a = sw ? 255 : uint8_t(std::lround(DisabledTextAlpha * 255));
            text->SetColor(c);
        }
    btn->interactable = sw;
}

Sprite Cs_Compare::CardPicture(const CARDINFO& card) const {
    // A missing picture set draws nothing rather than reading past its end.
    const int index = card.Num - 1;
    return index >= 0 && index < int(Spr_Card.size()) ? Spr_Card[index] : Sprite{};
}

// Fills the history from deck position _start downwards, so _start must be at least 4. A new game
// passes 9 and shows positions 9 to 5, just above the five to be guessed. After one win it is 8,
// and the card just played, position 4, enters at OldCard[4].
void Cs_Compare::Show_OldCard(int _start) {
    for (int i = 0; i < Levels; ++i)
        OldCard[i]->sprite = CardPicture(AllPa[_start - i]);
}

void Cs_Compare::SetIni() {
    gameObject->SetActive(true);
    double_up::RandomCard(AllPa, Outcome());
    for (Image* card : NewCard) {
        card->gameObject->SetActive(true);
        card->sprite = Spr_CardBG;
    }
    PassLV = 0;
    Show_OldCard(9);
    ShowLevel();
    SetShown(Txt_WinTip01, false);
    Txt_WinScore->SetText(std::to_string(Session<V42_Data>().WinScoreNum));
    Txt_WinScore01->SetText(std::to_string(Session<V42_Data>().WinScoreNum));
    ChangePlayFlow(PA_Wait);
    SetBtn(BTN_Compare, true);
    SetShown(BTN_Score, true);
    SetBtn(BTN_Score, true);
    SetBtn(BTN_Big, false);
    SetBtn(BTN_Small, false);
    SetShown(BTN_Exit, false);
    // Taking the win before any guess returns it unchanged.
    Cmp_WinRate = 1;
    Sound_Audio->clip = AudioClip{};
}

void Cs_Compare::Fun_GoCompare() {
    if (Play_PA != PA_Wait) return;
    ChangePlayFlow(PA_Compare);
    SetBtn(BTN_Compare, false);
    SetBtn(BTN_Score, false);
    SetBtn(BTN_Big, true);
    SetBtn(BTN_Small, true);
    Sound_Audio->PlayOneShot(Cmp_Btn);
}

void Cs_Compare::Fun_BTN_Big() {
    Guess(true);
}
void Cs_Compare::Fun_BTN_Small() {
    Guess(false);
}

void Cs_Compare::Guess(bool big) {
    // The state leaves PA_Compare below, so a second guess press cannot reveal another card for
    // the same level.
    if (Play_PA != PA_Compare) return;
    // Looked up before PassLV goes up: with 0 guesses made this is deck position 4, with 4 made it
    // is position 0.
    const CARDINFO& card = double_up::CardOfLevel(AllPa, PassLV);
    NewCard[0]->sprite = CardPicture(card);
    SetShown(Txt_WinTip01, true);
    PassLV += 1;
    s_cnt = BlinkSwitches;
    ShowLevel();
    const bool won = double_up::GuessWins(big, card);
    if (won) {
        ChangePlayFlow(PA_Win);
        // Rates are totals on the original stake, not steps on the last win: 100 shows as 200,
        // 400, 800, 1600, then 5000.
        Txt_WinScore->SetText(
            std::to_string(Multiplied(Session<V42_Data>().WinScoreNum, WinRate[PassLV - 1])));
        Txt_WinTip01->SetText(Session<GsData>().English() ? "Win!" : "贏了");
        Sound_Audio->clip = Cmp_Win;
    } else {
        ChangePlayFlow(PA_Lose);
        Txt_WinTip01->SetText(Session<GsData>().English() ? "Lose" : "輸了");
        Txt_WinScore->SetText("0");
        Sound_Audio->clip = Cmp_Lose;
    }
    Sound_Audio->Play();
    DelayTime_0();
    SetBtn(BTN_Big, false);
    SetBtn(BTN_Small, false);
    // Called last, when Play_PA and PassLV are already updated, so SecuredRate gives the decided
    // multiplier to a callback that asks for it.
    if (OnGuess) OnGuess();
}

void Cs_Compare::ShowLevel() {
    // English counts the levels passed; Chinese names the level at hand, so it reads the first
    // level before any guess as well as after the first one.
    const std::string n = std::to_string(PassLV);
    if (Session<GsData>().English())
        Txt_NowLevel->SetText("Lv " + n);
    else
        Txt_NowLevel->SetText(PassLV == 0 ? "第1關" : "第" + n + "關");
}

// Makes one blink switch per call and returns true once none are left. The timer restarts first,
// so each switch gets its own full delay.
bool Cs_Compare::Show_WinLose() {
    DelayTime_0();
    if (s_cnt <= 0) {
        SetShown(Txt_WinTip01, true);
        return true;
    }
    Txt_WinTip01->gameObject->SetActive(!Txt_WinTip01->gameObject->activeSelf());
    s_cnt -= 1;
    return false;
}

void Cs_Compare::Show_NextPlay() {
    Cmp_WinRate = WinRate[PassLV - 1];
    NewCard[0]->sprite = Spr_CardBG;
    // Removes one face-down card per level won, from the left. NewCard[0] stays, as it shows each
    // revealed card.
    NewCard[PassLV]->gameObject->SetActive(false);
    Show_OldCard(9 - PassLV);
    SetBtn(BTN_Compare, true);
    SetBtn(BTN_Score, true);
    SetBtn(BTN_Big, false);
    SetBtn(BTN_Small, false);
}

// During the blinking Cmp_WinRate is still the value from before the guess. After a second win,
// for example, it holds 2 while this returns 4.
int32_t Cs_Compare::SecuredRate() const {
    if (Play_PA == PA_Init) return 1; // set up on the next frame; no guess made yet
    if (Play_PA == PA_Win) return WinRate[PassLV - 1];
    if (Play_PA == PA_Lose) return 0;
    return Cmp_WinRate;
}

int64_t Cs_Compare::Multiplied(int64_t win, int32_t rate) {
    return double_up::Multiplied(win, rate);
}

void Cs_Compare::Fun_BTN_ExitScore() {
    // The score and exit buttons are only offered while waiting for a guess and once the game
    // is over; taking the result in between would hand back a multiplier not yet settled.
    if (Play_PA != PA_Wait && Play_PA != PA_Over) return;
    ChangePlayFlow(PA_Exit);
    gameObject->SetActive(false);
    Sound_Audio->clip = Cmp_Btn;
    Sound_Audio->Play();
}

void Cs_Compare::WriteState(StateWriter& w) const {
    w.Begin("Cs_Compare");
    w.Str("Play_PA", Play_PA.name());
    w.Int("Cmp_WinRate", Cmp_WinRate);
    w.Bool("OnGuess", bool(OnGuess));
    w.Int("PassLV", PassLV);
    w.Int("s_cnt", s_cnt);
    w.Real("NowTimer", NowTimer);
    w.Ints("WinRate", WinRate, Levels);
    // Num alone identifies a card, since suit and rank follow from it: 20 is suit 2, rank 7.
    int32_t deck[DeckSize];
    for (int i = 0; i < DeckSize; ++i)
        deck[i] = AllPa[i].Num;
    w.Ints("AllPa", deck, DeckSize);
}
