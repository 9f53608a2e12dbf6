// The draw of a spin: the nine symbols under the win-rate control, then their evaluation.
// Every number comes from the outcome stream, in a fixed order, so a seed (or a queue of
// scripted draws) replays the same games. Nothing here allocates.
#include "engine/Outcome.h"
#include "engine/WindowEvaluation.h"
#include "platform/Random.h"
#include "state/V42_Data.h"
#include <iterator>

namespace {
// Balance above which the losing-window chance rises; the last threshold passed wins.
struct RateStep {
    int64_t above;
    int32_t rate;
};
constexpr RateStep kWinLoseRates[] = {{200000, 10},  {500000, 15},  {1000000, 25},
                                      {3000000, 30}, {5000000, 35}, {10000000, 40}};

// The losing window: the cells of list A take one symbol from each range in turn (cell 4 twice,
// the later write stays); the cells of list B get symbols 0 to 4 only, one 0 among them.
constexpr int32_t kNoWinCellsA[6] = {0, 4, 6, 3, 5, 4};
constexpr int32_t kNoWinRangesA[6][2] = {{1, 3}, {3, 5}, {5, 8}, {8, 10}, {1, 3}, {5, 8}};
constexpr int32_t kNoWinCellsB[8] = {1, 2, 7, 8, 1, 2, 7, 8};
constexpr int32_t kNoWinRangesB[3][2] = {{3, 5}, {0, 2}, {1, 5}}; // after the first, which is always 0

void UpdateWinLoseRate(V42_Data& v) {
    if (v.MyCoins <= kWinLoseRates[0].above) return; // the usual balance passes no threshold
    for (const RateStep& step : kWinLoseRates)
        if (v.MyCoins > step.above) v.WinLose_Rate = step.rate;
}

// The steps below draw through D: the stream itself (scripted values, the single steps) or a
// draw context that keeps the generator in registers for the whole spin. Both give the same
// numbers in the same order.
template <class D> void NormalFrame(V42_Data& v, D& d, const int32_t* FinList, int32_t length) {
    // Counted, not a range-for: over a member array GCC kept a begin == end test it could not fold.
    for (int i = 0; i < 9; ++i)
        v.RollFrame[i] = FinList[d.Range(0, length)]; // cells 0 to 8 in order
}

template <class D> void AllFin8(V42_Data& v, D& d, int32_t tt) {
    if (tt > 9) return;
    for (int i = 0; i < 8; ++i)
        v.RollFrame[i] = tt;
    v.RollFrame[8] = d.Range(0, 10);
}

template <class D> void NoWinFrame(V42_Data& v, D& d) {
    int32_t* frame = v.RollFrame;
    const int32_t a = d.Range(0, 6);
    for (int s = 0; s < 6; ++s)
        frame[kNoWinCellsA[(a + s) % 6]] = d.Range(kNoWinRangesA[s][0], kNoWinRangesA[s][1]);
    const int32_t b = d.Range(0, 8);
    frame[kNoWinCellsB[b]] = 0;
    for (int t = 1; t < 4; ++t)
        frame[kNoWinCellsB[(b + t) % 8]] = d.Range(kNoWinRangesB[t - 1][0], kNoWinRangesB[t - 1][1]);
}

template <class D> void OneLineFin(V42_Data& v, D& d) {
    const int32_t n = d.Range(0, 8);
    const int32_t symbol = v.RollFrame[n]; // the cell whose number is the line's: never cell 8
    for (int32_t cell : V42_Data::LineData_Num[n])
        v.RollFrame[cell] = symbol;
}

// The window of one spin under the win-rate control, everything but the evaluation.
template <class D> void DrawWindow(V42_Data& v, D& d) {
    using V = V42_Data;
    bool special = false;
    v.IsOneLine = false;

    ++v.No_All9Cnt;
    // r is drawn on every spin, also when the counter forces the window.
    if (d.Range(0, 500) < 3 || v.No_All9Cnt > 300) {
        const int32_t s = d.Range(0, 100) <= 95 ? d.Range(0, 8) : d.Range(8, 10);
        Get_All_Fin(v, s);
        v.No_All9Cnt = 0;
        special = true;
        v.Frame_Kind = V::Frame_All9;
    }

    ++v.No_All8Cnt;
    // After a nine-symbol window nothing is drawn here and the counter keeps running.
    if (!special && (d.Range(0, 150) < 3 || v.No_All8Cnt > 150)) {
        AllFin8(v, d, d.Range(0, 10));
        v.No_All8Cnt = 0;
        special = true;
        v.Frame_Kind = V::Frame_All8;
    }

    UpdateWinLoseRate(v);

    if (!special) {
        if (d.Range(0, 100) < v.WinLose_Rate) {
            NoWinFrame(v, d);
            v.Frame_Kind = V::Frame_NoWin;
        } else {
            NormalFrame(v, d, V::FinList_M1, static_cast<int32_t>(std::size(V::FinList_M1)));
            v.Frame_Kind = V::Frame_Normal;
        }
        if (v.NoWin_Cnt >= 5) {
            OneLineFin(v, d);
            v.IsOneLine = true;
        }
    }
}

// The draw value by value while scripted draws wait: seldom, and out of line so that the usual
// draw keeps the registers.
[[gnu::noinline]] void DrawScriptedWindow(V42_Data& v, RandomStream& rng) {
    DrawWindow(v, rng);
}
} // namespace

void Get_All_Fin(V42_Data& v, int32_t tt) {
    if (tt > 9) return;
    for (int32_t& cell : v.RollFrame)
        cell = tt;
}

void Get_All_Fin8(V42_Data& v, RandomStream& rng, int32_t tt) {
    AllFin8(v, rng, tt);
}

void Get_Normal_Frame(V42_Data& v, RandomStream& rng, const int32_t* FinList, int32_t length) {
    NormalFrame(v, rng, FinList, length);
}

void Get_NoWin_Roll_Frame(V42_Data& v, RandomStream& rng) {
    NoWinFrame(v, rng);
}

void Get_OneLine_Fin(V42_Data& v, RandomStream& rng) {
    OneLineFin(v, rng);
}

void Get_RollFrame(V42_Data& v, RandomStream& rng) {
    if (rng.Scripted()) [[unlikely]] {
        DrawScriptedWindow(v, rng); // value by value, as the script gives them
    } else {
        RandomStream::Draws draws(rng);
        DrawWindow(v, draws);
    }
    window_evaluation::EvaluateWindow(v);
    v.NoWin_Cnt = (v.NoWin_Cnt + 1) * (v.WinScoreNum < 1); // a product, not a branch: wins are unpredictable
}
