// The evaluation's single steps (Check_ALL9, Check_LineType, Check_77Frame, Get_WinScoreNum) on
// the tables of engine/WindowEvaluation.h, and its rare paths: the jackpots and the lines' pay
// for a bet too large for one product.
#include "engine/Outcome.h"
#include "engine/WindowEvaluation.h"
#include "state/Credit.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <iterator>

namespace window_evaluation {
// Pays the jackpot of whole-window type t into WinScoreNum and resets it. Runs at the draw and
// again when the reels have stopped. Saturating: a damaged store can hold any jackpot.
void JackpotStep(V42_Data& v, int32_t t) {
    switch (JackpotOfWholeType(t)) {
    case kJackpotBlue:
        v.WinScoreNum = SaturatingAdd(v.WinScoreNum, v.Jp_777Blue);
        v.Jp_777Blue = 8888;
        break;
    case kJackpotRed:
        v.WinScoreNum = SaturatingAdd(v.WinScoreNum, v.Jp_777Red);
        v.Jp_777Red = 6666;
        break;
    case kJackpotMain:
        if (t <= 8) { // nine of one symbol: the whole jackpot
            v.WinScoreNum = SaturatingAdd(v.WinScoreNum, v.Jp_AllScore);
            v.Jp_AllScore = 1288;
        } else {                                    // a mixed whole window: half of it
            const int64_t half = v.Jp_AllScore / 2; // toward zero: an odd unit is lost
            v.WinScoreNum = SaturatingAdd(v.WinScoreNum, half);
            v.Jp_AllScore = half;
        }
        break;
    case kJackpotKinds:
        break;
    }
}

// The eight line prizes as LineWin and LineWinType stand, each a 32-bit product. Kept out of line:
// inlined into the evaluation as its fallback, it makes the compiler hold every line's result on
// the stack for a path no game bet takes.
[[gnu::noinline]] int64_t LinePay(const V42_Data& v) {
    const int32_t perLine = v.TotalBet / 8;
    int64_t pay = 0;
    for (int i = 0; i < 8; ++i)
        if (v.LineWin[i] >= 1) pay += Product32(perLine, V::Rate_Line[v.LineWinType[i]]);
    return pay;
}

} // namespace window_evaluation

namespace {
using namespace window_evaluation;

int32_t RedsIn(uint64_t histogram) {
    return static_cast<int32_t>(histogram >> 32) & 0xF;
}
int32_t BluesIn(uint64_t histogram) {
    return static_cast<int32_t>(histogram >> 36) & 0xF;
}
} // namespace

void Evaluate_RollFrame(V42_Data& v) {
    EvaluateWindow(v);
}

bool Check_ALL9(V42_Data& v) {
    const int32_t type = WholeTypeOf(HistogramOfWindow(v), v.RollFrame[0]);
    WriteWholeWindow(v, type);
    return type != 0;
}

void Check_LineType(V42_Data& v) {
    std::fill(std::begin(v.LineWinType), std::end(v.LineWinType), 0);
    std::fill(std::begin(v.Roll_Win), std::end(v.Roll_Win), 0);
    for (int i = 0; i < 8; ++i) {
        const LineTypeTable::Entry e = LineEntry(v, i);
        v.LineWin[i] |= e.wins(); // a win sets the entry, no win leaves it
        v.LineWinType[i] = e.type();
    }
}

void Check_77Frame(V42_Data& v) {
    v.IsAny7 = false;
    const uint64_t histogram = HistogramOfWindow(v);
    v.Red7_Cnt += RedsIn(histogram);
    v.Blue7_Cnt += BluesIn(histogram);
    if (v.Red7_Cnt >= 1 && v.Blue7_Cnt >= 1) v.Any7_Cnt = v.Red7_Cnt + v.Blue7_Cnt;
    const uint32_t lit = SevensLitOf(v.Any7_Cnt, v.Blue7_Cnt, v.Red7_Cnt);
    LightSevens(v, lit);
    v.IsAny7 = lit != 0;
}

void Get_WinScoreNum(V42_Data& v) {
    v.WinScoreNum = 0;
    const int32_t t = v.LineWin[9];
    if (t >= 1) {
        v.WinScoreNum = Product32(V::Rate_All[t - 1], v.TotalBet);
        JackpotStep(v, t);
    }
    v.WinScoreNum += LinePay(v);
    v.WinScoreNum += Product32(SevenRateOf(v.Any7_Cnt, v.Blue7_Cnt, v.Red7_Cnt), v.TotalBet);
}

void Get_JPWinScoreNum(V42_Data& v) {
    if (v.LineWin[9] >= 1) JackpotStep(v, v.LineWin[9]);
}
