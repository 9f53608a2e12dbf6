/*
 * Runs the game's own rules on chosen input by filling a V42_Data record, calling the game's
 * function and reading the fields it leaves. A GameCalls object keeps one record and one random
 * stream for all its calls, so each method first sets the fields it depends on. Where the game
 * draws numbers, they are queued beforehand and CheckScript afterwards confirms that they were
 * used as expected. The free functions need no such object from the caller.
 */
#include "EngineCalls.h"
#include "Tally.h"
#include "engine/MachineRules.h"
#include "engine/Outcome.h"
#include "platform/Random.h"
#include "state/V42_Data.h"
#include <iterator>
#include <stdexcept>

namespace engine_calls {
using V = V42_Data;

// A game's records of its own and a stream for the scripted draws.
struct GameCalls::Parts {
    V42_Data v;
    RandomStream rng{1};
};

GameCalls::GameCalls() : parts_(std::make_unique<Parts>()) {}
// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares it.
GameCalls::~GameCalls() = default;

namespace {
// Sets the window only; the other fields keep what the last call left.
void Load(V42_Data& v, const Window& w) {
    for (int i = 0; i < 9; ++i)
        v.RollFrame[i] = w.cell[i];
}
Window Read(const V42_Data& v) {
    Window w;
    for (int i = 0; i < 9; ++i)
        w.cell[i] = v.RollFrame[i];
    return w;
}
// Every scripted value must have been taken, each by a draw whose range holds it.
void CheckScript(RandomStream& rng) {
    if (rng.QueuedCount() != 0 || !rng.QueueError().empty()) {
        // The message is copied and the stream emptied before the throw, so a later script does
        // not start with leftovers.
        const std::string error = rng.QueueError();
        rng.ClearQueue(), rng.ClearQueueError();
        throw std::logic_error("the game drew other numbers than the exact figures enumerate: " + error);
    }
}
} // namespace

Evaluated GameCalls::Evaluate(const Window& w, int32_t bet) {
    V42_Data& v = parts_->v;
    Load(v, w);
    v.TotalBet = bet;
    v.Jp_AllScore = v.Jp_777Blue = v.Jp_777Red = 0;
    Evaluate_RollFrame(v);
    Evaluated e;
    e.win = v.WinScoreNum;
    e.wholeType = v.LineWin[9];
    // LineWin[i] is added instead of 1, so a line holding 0 there adds nothing to its type.
    for (int i = 0; i < 8; ++i)
        e.lineHits[v.LineWinType[i]] += v.LineWin[i];
    // The bet is split over eight lines: at bet 80, two lines of one type pay 2 * 10 * its rate.
    for (int k = 0; k < 14; ++k)
        e.lineWin[k] = int64_t{e.lineHits[k]} * (bet / 8) * V::Rate_Line[k];
    // Seven counts are looked at only without a whole window, from two sevens up, and the first
    // table that fits takes the prize. It multiplies the whole bet, not a line's eighth.
    if (e.wholeType == 0) {
        if (v.Any7_Cnt >= 2)
            e.sevenTable = kSevenMixed, e.sevenWin = int64_t{V::Any7_PayRate[v.Any7_Cnt]} * bet;
        else if (v.Blue7_Cnt >= 2)
            e.sevenTable = kSevenBlue, e.sevenWin = int64_t{V::Blue7_PayRate[v.Blue7_Cnt]} * bet;
        else if (v.Red7_Cnt >= 2)
            e.sevenTable = kSevenRed, e.sevenWin = int64_t{V::Red7_PayRate[v.Red7_Cnt]} * bet;
    }
    // Zeroed so that the counts read below belong to this window alone.
    v.Fever_01 = v.Fever_02 = 0;
    slot_rules::CountFeverLines(v);
    e.zeroLines = v.Fever_01, e.fourLines = v.Fever_02;
    return e;
}

// Queued in the order the game draws them.
Window GameCalls::LosingWindow(const int32_t (&draws)[11]) {
    for (int32_t d : draws)
        parts_->rng.Queue(d);
    Get_NoWin_Roll_Frame(parts_->v, parts_->rng);
    CheckScript(parts_->rng);
    return Read(parts_->v);
}

// The window has to be loaded before the call, which changes the one in the record; the single
// draw picks the line.
Window GameCalls::ForcedLine(const Window& w, int32_t line) {
    Load(parts_->v, w);
    parts_->rng.Queue(line);
    Get_OneLine_Fin(parts_->v, parts_->rng);
    CheckScript(parts_->rng);
    return Read(parts_->v);
}

Window GameCalls::EightWindow(int32_t symbol, int32_t cell8) {
    parts_->rng.Queue(cell8);
    Get_All_Fin8(parts_->v, parts_->rng, symbol);
    CheckScript(parts_->rng);
    return Read(parts_->v);
}

// Takes no random stream, so there is no script to check.
Window GameCalls::NineWindow(int32_t symbol) {
    Get_All_Fin(parts_->v, symbol);
    return Read(parts_->v);
}

JackpotTaken GameCalls::Jackpot(int32_t wholeType, int64_t value, bool stopStep) {
    // A window of the type, the jackpot it takes at the value.
    Window w;
    // Indexed by whole type; entry 0 is a filler. Types 11 to 13 also need an odd symbol in the
    // last cell: type 13 is eight 0s and a 1.
    constexpr int32_t kSymbolOf[14] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 5, 0};
    for (int32_t& c : w.cell)
        c = kSymbolOf[wholeType];
    if (wholeType >= 11) w.cell[8] = wholeType == 11 ? 9 : wholeType == 12 ? 6 : 1;
    V42_Data& v = parts_->v;
    Load(v, w);
    v.TotalBet = 8;
    // All three hold the value, so it does not matter here which one the type takes.
    v.Jp_AllScore = v.Jp_777Blue = v.Jp_777Red = value;
    Evaluate_RollFrame(v);
    if (v.LineWin[9] != wholeType)
        throw std::logic_error("no window of whole type " + std::to_string(wholeType));
    if (stopStep) Get_JPWinScoreNum(v);
    JackpotTaken t;
    // The window's ordinary pay at bet 8 is taken off, which leaves the jackpot's part. Read after
    // the optional stop step, so it covers both steps.
    t.paid = v.WinScoreNum - int64_t{V::Rate_All[wholeType - 1]} * 8;
    const JackpotKind kind = JackpotOfWholeType(wholeType);
    t.left = kind == kJackpotBlue ? v.Jp_777Blue : kind == kJackpotRed ? v.Jp_777Red : v.Jp_AllScore;
    return t;
}

// The bonus is worked out before the counters are cleared, since clearing needs its mode; the
// counters returned are those after clearing.
FeverGrant FeverAfterWin(int32_t fever01, int32_t fever02) {
    V42_Data v;
    v.Fever_01 = fever01, v.Fever_02 = fever02;
    const slot_rules::FeverBonus bonus = slot_rules::CheckFeverBonus(v);
    slot_rules::ClearFeverCounter(v, bonus.mode); // as the screen plays it
    return FeverGrant{bonus.freeGames, bonus.first, bonus.second, v.Fever_01, v.Fever_02};
}

void BetShares(int32_t bet, double (&shares)[3]) {
    slot_rules::JackpotShares s; // kept in thousandths of a unit
    slot_rules::AddBetShares(bet, s);
    // Whole thousandths become fractions of a unit: 1500 gives 1.5.
    constexpr double kUnit = slot_rules::JackpotShares::kMilliPerUnit;
    shares[kJackpotMain] = double(s.all) / kUnit, shares[kJackpotBlue] = double(s.blue) / kUnit;
    shares[kJackpotRed] = double(s.red) / kUnit;
}

// Points into the game's own table: the caller must not free it, and DrawListLength gives its
// size.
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

// Taking a jackpot that holds 0 leaves just what the game puts back. The stop step is off, as it
// would take the jackpot a second time.
int64_t ResetValue(int32_t wholeType) {
    GameCalls calls;
    return calls.Jackpot(wholeType, 0, false).left;
}

} // namespace engine_calls
