#include "EngineCalls.h"
#include "Tally.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Random.h"
#include "slot/SlotRules.h"
#include "state/V42_Data.h"
#include <iterator>
#include <stdexcept>

namespace engine_calls {
using V = V42_Data;

struct GameCalls::Parts {
    HeadlessServices services;
    Engine engine{services.Services(1)};
};

GameCalls::GameCalls() : parts_(std::make_unique<Parts>()) {
    V::Reset();
}
GameCalls::~GameCalls() {
    V::Reset();
}

namespace {
void Load(const Window& w) {
    for (int i = 0; i < 9; ++i)
        V::RollFrame[i] = w.cell[i];
}
Window Read() {
    Window w;
    for (int i = 0; i < 9; ++i)
        w.cell[i] = V::RollFrame[i];
    return w;
}
// Every scripted value must have been taken, each by a draw whose range holds it.
void CheckScript() {
    RandomStream& rng = RunningContext().outcome;
    if (rng.QueuedCount() != 0 || !rng.QueueError().empty()) {
        const std::string error = rng.QueueError();
        rng.ClearQueue(), rng.ClearQueueError();
        throw std::logic_error("the game drew other numbers than the exact figures enumerate: " + error);
    }
}
} // namespace

Evaluated GameCalls::Evaluate(const Window& w, int32_t bet) {
    Load(w);
    V::TotalBet = bet;
    V::Jp_AllScore = V::Jp_777Blue = V::Jp_777Red = 0;
    V::Blue7_Cnt = V::Red7_Cnt = V::Any7_Cnt = 0;
    V::Evaluate_RollFrame();
    Evaluated e;
    e.win = V::WinScoreNum;
    e.wholeType = V::LineWin[9];
    for (int i = 0; i < 8; ++i)
        e.lineHits[V::LineWinType[i]] += V::LineWin[i];
    for (int k = 0; k < 14; ++k)
        e.lineWin[k] = int64_t{e.lineHits[k]} * (bet / 8) * V::Rate_Line[k];
    if (e.wholeType == 0) {
        if (V::Any7_Cnt >= 2)
            e.sevenTable = kSevenMixed, e.sevenWin = int64_t{V::Any7_PayRate[V::Any7_Cnt]} * bet;
        else if (V::Blue7_Cnt >= 2)
            e.sevenTable = kSevenBlue, e.sevenWin = int64_t{V::Blue7_PayRate[V::Blue7_Cnt]} * bet;
        else if (V::Red7_Cnt >= 2)
            e.sevenTable = kSevenRed, e.sevenWin = int64_t{V::Red7_PayRate[V::Red7_Cnt]} * bet;
    }
    V::Fever_01 = V::Fever_02 = 0;
    slot_rules::CountFeverLines();
    e.zeroLines = V::Fever_01, e.fourLines = V::Fever_02;
    V::Fever_01 = V::Fever_02 = 0;
    return e;
}

Window GameCalls::LosingWindow(const int32_t (&draws)[11]) {
    RandomStream& rng = RunningContext().outcome;
    for (int32_t d : draws)
        rng.Queue(d);
    V::Get_NoWin_Roll_Frame();
    CheckScript();
    return Read();
}

Window GameCalls::ForcedLine(const Window& w, int32_t line) {
    Load(w);
    RunningContext().outcome.Queue(line);
    V::Get_OneLine_Fin();
    CheckScript();
    return Read();
}

Window GameCalls::EightWindow(int32_t symbol, int32_t cell8) {
    RunningContext().outcome.Queue(cell8);
    V::Get_All_Fin8(symbol);
    CheckScript();
    return Read();
}

Window GameCalls::NineWindow(int32_t symbol) {
    V::Get_All_Fin(symbol);
    return Read();
}

JackpotTaken GameCalls::Jackpot(int32_t wholeType, int64_t value, bool stopStep) {
    // A window of the type, the jackpot it takes at the value.
    Window w;
    constexpr int32_t kSymbolOf[14] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 5, 0};
    for (int32_t& c : w.cell)
        c = kSymbolOf[wholeType];
    if (wholeType >= 11) w.cell[8] = wholeType == 11 ? 9 : wholeType == 12 ? 6 : 1;
    Load(w);
    V::TotalBet = 8;
    V::Jp_AllScore = V::Jp_777Blue = V::Jp_777Red = value;
    V::Evaluate_RollFrame();
    if (V::LineWin[9] != wholeType)
        throw std::logic_error("no window of whole type " + std::to_string(wholeType));
    if (stopStep) V::Get_JPWinScoreNum();
    JackpotTaken t;
    t.paid = V::WinScoreNum - int64_t{V::Rate_All[wholeType - 1]} * 8;
    t.left = wholeType == 10 ? V::Jp_777Blue : wholeType == 9 ? V::Jp_777Red : V::Jp_AllScore;
    return t;
}

FeverGrant FeverAfterWin(int32_t fever01, int32_t fever02) {
    V::Fever_01 = fever01, V::Fever_02 = fever02;
    const slot_rules::FeverBonus bonus = slot_rules::CheckFeverBonus();
    // As the screen plays it: the counter of the later bonus granted starts again.
    if (bonus.mode == 2) V::Fever_02 = 0;
    if (bonus.mode == 1) V::Fever_01 = 0;
    FeverGrant g{bonus.freeGames, bonus.first, bonus.second, V::Fever_01, V::Fever_02};
    V::Fever_01 = V::Fever_02 = 0;
    return g;
}

void BetShares(int32_t bet, double (&shares)[3]) {
    float all = 0, blue = 0, red = 0, fever = 0;
    slot_rules::AddBetShares(bet, all, blue, red, fever);
    shares[kJackpotMain] = all, shares[kJackpotBlue] = blue, shares[kJackpotRed] = red;
}

const int32_t* DrawList() {
    return V::FinList_M1;
}
int32_t DrawListLength() {
    return static_cast<int32_t>(std::size(V::FinList_M1));
}
void LineCells(int32_t line, int32_t (&cells)[3]) {
    for (int k = 0; k < 3; ++k)
        cells[k] = V::LineData_Num[line][k];
}

int64_t ResetValue(int32_t wholeType) {
    GameCalls calls;
    return calls.Jackpot(wholeType, 0, false).left;
}

} // namespace engine_calls
