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
constexpr RateStep kWinLoseRates[] = {{200000, 10},  {500000, 15},  {1000000, 25},
                                      {3000000, 30}, {5000000, 35}, {10000000, 40}};

// The losing window: the cells of list A take one symbol from each range in turn (cell 4 twice,
// the later write stays); the cells of list B get symbols 0 to 4 only, one 0 among them.
constexpr int32_t kNoWinCellsA[6] = {0, 4, 6, 3, 5, 4};
constexpr int32_t kNoWinRangesA[6][2] = {{1, 3}, {3, 5}, {5, 8}, {8, 10}, {1, 3}, {5, 8}};
constexpr int32_t kNoWinCellsB[8] = {1, 2, 7, 8, 1, 2, 7, 8};
constexpr int32_t kNoWinRangesB[3][2] = {{3, 5}, {0, 2}, {1, 5}}; // after the first, which is always 0

void UpdateWinLoseRate() {
    if (V42_Data::MyCoins <= kWinLoseRates[0].above) return; // the usual balance passes no threshold
    for (const RateStep& step : kWinLoseRates)
        if (V42_Data::MyCoins > step.above) V42_Data::WinLose_Rate = step.rate;
}

// The steps below draw through D: the stream itself (scripted values, the single steps) or a
// draw context that keeps the generator in registers for the whole spin. Both give the same
// numbers in the same order.
template <class D> void NormalFrame(D& d, const int32_t* FinList, int32_t length) {
    for (int32_t& cell : V42_Data::RollFrame)
        cell = FinList[d.Range(0, length)]; // cells 0 to 8 in order
}

template <class D> void AllFin8(D& d, int32_t tt) {
    if (tt > 9) return;
    for (int i = 0; i < 8; ++i)
        V42_Data::RollFrame[i] = tt;
    V42_Data::RollFrame[8] = d.Range(0, 10);
}

template <class D> void NoWinFrame(D& d) {
    int32_t* frame = V42_Data::RollFrame;
    const int32_t a = d.Range(0, 6);
    for (int s = 0; s < 6; ++s)
        frame[kNoWinCellsA[(a + s) % 6]] = d.Range(kNoWinRangesA[s][0], kNoWinRangesA[s][1]);
    const int32_t b = d.Range(0, 8);
    frame[kNoWinCellsB[b]] = 0;
    for (int t = 1; t < 4; ++t)
        frame[kNoWinCellsB[(b + t) % 8]] = d.Range(kNoWinRangesB[t - 1][0], kNoWinRangesB[t - 1][1]);
}

template <class D> void OneLineFin(D& d) {
    const int32_t n = d.Range(0, 8);
    const int32_t v = V42_Data::RollFrame[n]; // the cell whose number is the line's: never cell 8
    for (int32_t cell : V42_Data::LineData_Num[n])
        V42_Data::RollFrame[cell] = v;
}

// The window of one spin under the win-rate control, everything but the evaluation.
template <class D> void DrawWindow(D& d) {
    using V = V42_Data;
    bool special = false;
    V::IsOneLine = false;

    ++V::No_All9Cnt;
    // r is drawn on every spin, also when the counter forces the window.
    if (d.Range(0, 500) < 3 || V::No_All9Cnt > 300) {
        const int32_t s = d.Range(0, 100) <= 95 ? d.Range(0, 8) : d.Range(8, 10);
        V::Get_All_Fin(s);
        V::No_All9Cnt = 0;
        special = true;
        V::Frame_Kind = V::Frame_All9;
    }

    ++V::No_All8Cnt;
    // After a nine-symbol window nothing is drawn here and the counter keeps running.
    if (!special && (d.Range(0, 150) < 3 || V::No_All8Cnt > 150)) {
        AllFin8(d, d.Range(0, 10));
        V::No_All8Cnt = 0;
        special = true;
        V::Frame_Kind = V::Frame_All8;
    }

    UpdateWinLoseRate();

    if (!special) {
        if (d.Range(0, 100) < V::WinLose_Rate) {
            NoWinFrame(d);
            V::Frame_Kind = V::Frame_NoWin;
        } else {
            NormalFrame(d, V::FinList_M1, static_cast<int32_t>(std::size(V::FinList_M1)));
            V::Frame_Kind = V::Frame_Normal;
        }
        if (V::NoWin_Cnt >= 5) {
            OneLineFin(d);
            V::IsOneLine = true;
        }
    }
}
} // namespace

void V42_Data::Get_All_Fin(int32_t tt) {
    if (tt > 9) return;
    for (int32_t& cell : RollFrame)
        cell = tt;
}

void V42_Data::Get_All_Fin8(int32_t tt) {
    AllFin8(RunningContext().outcome, tt);
}

void V42_Data::Get_Normal_Frame(const int32_t* FinList, int32_t length) {
    NormalFrame(RunningContext().outcome, FinList, length);
}

void V42_Data::Get_NoWin_Roll_Frame() {
    NoWinFrame(RunningContext().outcome);
}

void V42_Data::Get_OneLine_Fin() {
    OneLineFin(RunningContext().outcome);
}

void V42_Data::Get_RollFrame() {
    RandomStream& rng = RunningContext().outcome;
    if (rng.Scripted()) [[unlikely]] {
        DrawWindow(rng); // value by value, as the script gives them
    } else {
        RandomStream::Draws draws(rng);
        DrawWindow(draws);
    }
    Evaluate_RollFrame();
    NoWin_Cnt = (NoWin_Cnt + 1) * (WinScoreNum < 1); // a product, not a branch: wins are unpredictable
}
