// The draw of a spin: the nine symbols under the win-rate control, then their evaluation.
// Every number comes from the outcome stream, in a fixed order, so a seed (or a queue of
// scripted draws) replays the same games. Nothing here allocates.
#include "platform/Engine.h"
#include "platform/Random.h"
#include "state/V42_Data.h"
#include <iterator>

namespace {
// Balance above which the losing-window chance rises; the last threshold passed wins.
struct RateStep {
    int64_t above;
    int32_t rate;
};
constexpr RateStep kWinLoseRates[] = {{200000, 10},   {500000, 15},   {1000000, 25},
                                      {3000000, 30},  {5000000, 35},  {10000000, 40}};

// The losing window: the cells of list A take one symbol from each range in turn (cell 4 twice,
// the later write stays); the cells of list B get symbols 0 to 4 only, one 0 among them.
constexpr int32_t kNoWinCellsA[6] = {0, 4, 6, 3, 5, 4};
constexpr int32_t kNoWinRangesA[6][2] = {{1, 3}, {3, 5}, {5, 8}, {8, 10}, {1, 3}, {5, 8}};
constexpr int32_t kNoWinCellsB[8] = {1, 2, 7, 8, 1, 2, 7, 8};
constexpr int32_t kNoWinRangesB[3][2] = {{3, 5}, {0, 2}, {1, 5}};  // after the first, which is always 0

void UpdateWinLoseRate() {
    if (V42_Data::MyCoins <= kWinLoseRates[0].above) return;  // the usual balance passes no threshold
    for (const RateStep& step : kWinLoseRates)
        if (V42_Data::MyCoins > step.above) V42_Data::WinLose_Rate = step.rate;
}

// The ordinary window, on a stream already at hand.
void NormalFrame(RandomStream& rng, const int32_t* FinList, int32_t length) {
    int32_t k[9];
    rng.Fill(k, 9, 0, length);  // cells 0 to 8 in order, as nine single draws would
    for (int i = 0; i < 9; ++i) V42_Data::RollFrame[i] = FinList[k[i]];
}
} // namespace

void V42_Data::Get_All_Fin(int32_t tt) {
    if (tt > 9) return;
    for (int32_t& cell : RollFrame) cell = tt;
}

void V42_Data::Get_All_Fin8(int32_t tt) {
    if (tt > 9) return;
    for (int i = 0; i < 8; ++i) RollFrame[i] = tt;
    RollFrame[8] = RunningContext().outcome.Range(0, 10);
}

void V42_Data::Get_Normal_Frame(const int32_t* FinList, int32_t length) {
    NormalFrame(RunningContext().outcome, FinList, length);
}

void V42_Data::Get_NoWin_Roll_Frame() {
    RandomStream& rng = RunningContext().outcome;
    const int32_t a = rng.Range(0, 6);
    for (int s = 0; s < 6; ++s)
        RollFrame[kNoWinCellsA[(a + s) % 6]] = rng.Range(kNoWinRangesA[s][0], kNoWinRangesA[s][1]);
    const int32_t b = rng.Range(0, 8);
    RollFrame[kNoWinCellsB[b]] = 0;
    for (int t = 1; t < 4; ++t)
        RollFrame[kNoWinCellsB[(b + t) % 8]] = rng.Range(kNoWinRangesB[t - 1][0], kNoWinRangesB[t - 1][1]);
}

void V42_Data::Get_OneLine_Fin() {
    const int32_t n = RunningContext().outcome.Range(0, 8);
    const int32_t v = RollFrame[n];  // the cell whose number is the line's: never cell 8
    for (int32_t cell : LineData_Num[n]) RollFrame[cell] = v;
}

void V42_Data::Get_RollFrame() {
    RandomStream& rng = RunningContext().outcome;
    bool special = false;
    IsOneLine = false;

    ++No_All9Cnt;
    // r is drawn on every spin, also when the counter forces the window.
    if (rng.Range(0, 500) < 3 || No_All9Cnt > 300) {
        const int32_t s = rng.Range(0, 100) <= 95 ? rng.Range(0, 8) : rng.Range(8, 10);
        Get_All_Fin(s);
        No_All9Cnt = 0;
        special = true;
        Frame_Kind = Frame_All9;
    }

    ++No_All8Cnt;
    // After a nine-symbol window nothing is drawn here and the counter keeps running.
    if (!special && (rng.Range(0, 150) < 3 || No_All8Cnt > 150)) {
        Get_All_Fin8(rng.Range(0, 10));
        No_All8Cnt = 0;
        special = true;
        Frame_Kind = Frame_All8;
    }

    UpdateWinLoseRate();

    if (!special) {
        if (rng.Range(0, 100) < WinLose_Rate) {
            Get_NoWin_Roll_Frame();
            Frame_Kind = Frame_NoWin;
        } else {
            NormalFrame(rng, FinList_M1, static_cast<int32_t>(std::size(FinList_M1)));
            Frame_Kind = Frame_Normal;
        }
        if (NoWin_Cnt >= 5) {
            Get_OneLine_Fin();
            IsOneLine = true;
        }
    }

    Evaluate_RollFrame();
    NoWin_Cnt = (NoWin_Cnt + 1) * (WinScoreNum < 1);  // a product, not a branch: wins are unpredictable
}
