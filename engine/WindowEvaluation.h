#pragma once
// The evaluation of a drawn window, as the spin and the single steps share it: whole-window type,
// winning lines and their types, lit cells, seven counts and the win, with the jackpots paid and
// reset. No allocation: the "new arrays" of each evaluation are the same arrays set back to zero.
//
// Each rule is written once, as a constexpr function, and worked out at compile time into a
// small table. A spin's evaluation then reads the nine cells once and looks everything up,
// without the step-by-step passes; the single steps (WinEvaluation.cpp) use the same tables.
// Inline here so the spin (SpinDraw.cpp) evaluates in the same function as it draws: one call,
// one set of saved registers, and the window's cells still at hand.
#include "engine/Outcome.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace window_evaluation {
using V = V42_Data;
inline constexpr int kSymbols = 10;

// A window's symbol histogram: four bits per symbol (a count is at most 9), symbol s at bit 4s.
constexpr uint64_t Nibble(int32_t symbol) {
    return uint64_t{1} << (4 * symbol);
}
constexpr uint64_t NibblesOf(int32_t from, int32_t to) {
    return Nibble(to + 1) - Nibble(from);
} // symbols from..to
inline constexpr uint64_t kSevens = NibblesOf(8, 9);
inline constexpr uint64_t kMiddle = NibblesOf(5, 7);
inline constexpr uint64_t kLow = NibblesOf(0, 3);
constexpr bool Within(uint64_t histogram, uint64_t group) {
    return (histogram & ~group) == 0;
}
inline constexpr uint64_t kOneOf[kSymbols] = {Nibble(0), Nibble(1), Nibble(2), Nibble(3), Nibble(4),
                                              Nibble(5), Nibble(6), Nibble(7), Nibble(8), Nibble(9)};

// The whole-window type (0 = none) of a histogram whose first cell shows `first`.
constexpr int32_t WholeTypeOf(uint64_t histogram, int32_t first) {
    // Nearly every window mixes low symbols with others, which no whole-window type allows: two
    // tests rule that out before the four rules below are tried.
    if ((histogram & kLow) != 0 && !Within(histogram, kLow)) return 0;
    if (histogram == 9 * Nibble(first)) return first + 1;
    if (Within(histogram, kSevens)) return 11;
    if (Within(histogram, kMiddle)) return 12;
    if (Within(histogram, kLow)) return 13;
    return 0;
}

// A line's win type, the first rule that matches; -1 when the line does not win.
constexpr int32_t LineTypeOf(int32_t x, int32_t y, int32_t z) {
    const uint64_t symbols = Nibble(x) | Nibble(y) | Nibble(z);
    if (x == y && y == z) return x;
    if (Within(symbols, kSevens)) return 13;
    if (Within(symbols, kMiddle)) return 12;
    if (x == 0 && y == 0) return 11;
    if (x == 0) return 10;
    return -1;
}

// The rule above for every possible line, packed in 32 bits: whether it wins (bits 0-7), the type
// it gets (bits 8-15; 0 when it does not win, as a fresh LineWinType holds) and its pay rate
// (bits 16-31; 0 when it does not win). Eight entries add up without one field spilling into the
// next (at most 8 wins, 8 x 13 types, 8 x 300 rates), so one sum gives the lines' total rate.
// Rows of 16, so a line's place is two shifts and two ors; only 100 of the table's cache lines
// are ever read.
struct LineTypeTable {
    struct Entry {
        uint32_t packed;
        int32_t wins() const { return static_cast<int32_t>(packed & 0xFF); }
        int32_t type() const { return static_cast<int32_t>((packed >> 8) & 0xFF); }
        static int32_t RateOfSum(uint32_t sum) { return static_cast<int32_t>(sum >> 16); }
    };
    // Flat, and placed in 32-bit unsigned arithmetic: a cell needs no sign extension and the
    // compiler holds fewer 64-bit partial addresses (it spilled them with three subscripts).
    static constexpr uint32_t Place(uint32_t x, uint32_t y, uint32_t z) { return (x << 8) | (y << 4) | z; }
    Entry at[kSymbols << 8]{};
    constexpr LineTypeTable() {
        for (int x = 0; x < kSymbols; ++x)
            for (int y = 0; y < kSymbols; ++y)
                for (int z = 0; z < kSymbols; ++z) {
                    const int32_t type = LineTypeOf(x, y, z);
                    if (type >= 0)
                        at[Place(x, y, z)].packed =
                            1u | uint32_t(type) << 8 | uint32_t(V::Rate_Line[type]) << 16;
                }
    }
};
inline constexpr LineTypeTable kLineTypes;

// The seven counts' prize, one table only: its rate and the symbols it lights (bit 0 the reds,
// bit 1 the blues; none when there is no prize).
constexpr int32_t AnyOf(int32_t red, int32_t blue) {
    return red >= 1 && blue >= 1 ? red + blue : 0;
}
constexpr int32_t SevenRateOf(int32_t any, int32_t blue, int32_t red) {
    if (any >= 2) return V::Any7_PayRate[any];
    if (blue >= 2) return V::Blue7_PayRate[blue];
    if (red >= 2) return V::Red7_PayRate[red];
    return 0;
}
inline constexpr uint32_t kLitRed = 1, kLitBlue = 2;
constexpr uint32_t SevensLitOf(int32_t any, int32_t blue, int32_t red) {
    if (any >= 2) return kLitRed | kLitBlue;
    if (blue >= 2) return kLitBlue;
    if (red >= 2) return kLitRed;
    return 0;
}

// Every split of at most nine cells into reds and blues, at the histogram's byte of sevens (reds
// in its low nibble, blues in its high one), so the counts come out of the same load.
struct SevenPrizeTable {
    struct Entry {
        int8_t red, blue, any;
        uint8_t lit;
        int32_t rate;
    };
    static constexpr uint32_t Place(int32_t red, int32_t blue) { return uint32_t(blue) << 4 | uint32_t(red); }
    Entry at[256]{};
    constexpr SevenPrizeTable() {
        for (int red = 0; red < kSymbols; ++red)
            for (int blue = 0; red + blue < kSymbols; ++blue) {
                const int32_t any = AnyOf(red, blue);
                at[Place(red, blue)] = {
                    static_cast<int8_t>(red), static_cast<int8_t>(blue), static_cast<int8_t>(any),
                    static_cast<uint8_t>(SevensLitOf(any, blue, red)), SevenRateOf(any, blue, red)};
            }
    }
};
inline constexpr SevenPrizeTable kSevenPrizes;

// Whether every line rate times perLine fits in 32 bits, so that the eight 32-bit products add up
// to perLine times the sum of the rates.
inline constexpr int32_t kMaxLineRate = *std::max_element(std::begin(V::Rate_Line), std::end(V::Rate_Line));
inline bool LineProductsFit(int32_t perLine) {
    // |perLine| <= limit as one unsigned compare (an absolute value costs three instructions more).
    constexpr uint64_t kLimit = std::numeric_limits<int32_t>::max() / kMaxLineRate;
    return static_cast<uint64_t>(int64_t{perLine} + int64_t{kLimit}) <= 2 * kLimit;
}

// Pay-table entry times the bet as a 32-bit product, as the tables are defined. With the game's
// bets (at most 40960) and entries (at most 1000) it stays below 2^31; computed in 64 bits and
// narrowed so that even an impossible bet wraps instead of being undefined.
inline int32_t Product32(int32_t rate, int32_t bet) {
    return static_cast<int32_t>(int64_t{rate} * bet);
}

// Pays the jackpot of whole-window type t into WinScoreNum and resets it (WinEvaluation.cpp).
void JackpotStep(V42_Data& v, int32_t t);

inline uint64_t HistogramOfWindow(const V42_Data& v) {
    uint64_t histogram = 0;
    for (int32_t cell : v.RollFrame)
        histogram += kOneOf[cell];
    return histogram;
}
// LineWin as Check_ALL9 leaves it, and Roll_Win all lit or all dark.
inline void WriteWholeWindow(V42_Data& v, int32_t type) {
    std::fill(std::begin(v.LineWin), std::end(v.LineWin), 0);
    v.LineWin[9] = type;
    std::fill(std::begin(v.Roll_Win), std::end(v.Roll_Win), type != 0 ? 1 : 0);
}

inline const LineTypeTable::Entry& LineEntry(const V42_Data& v, int line) {
    const int32_t* cells = V::LineData_Num[line];
    const auto symbol = [&](int k) { return static_cast<uint32_t>(v.RollFrame[cells[k]]); };
    return kLineTypes.at[LineTypeTable::Place(symbol(0), symbol(1), symbol(2))];
}

// The eight line prizes as LineWin and LineWinType stand (WinEvaluation.cpp): the evaluation's
// fallback for a bet no game takes.
int64_t LinePay(const V42_Data& v);

// Marks the cells showing the sevens the prize lights; the others keep what they have.
inline void LightSevens(V42_Data& v, uint32_t lit) {
    if (lit == 0) return; // the usual case
    for (int i = 0; i < 9; ++i)
        v.Roll_Win[i] |=
            ((lit & kLitRed) && v.RollFrame[i] == 8) || ((lit & kLitBlue) && v.RollFrame[i] == 9);
}

// Step 7 of the draw on the window as it stands: Evaluate_RollFrame on its own, and the spin.
inline void EvaluateWindow(V42_Data& v) {
    // The steps in their order (Check_ALL9, then Check_LineType and Check_77Frame without a
    // whole-window win, Get_WinScoreNum), folded into one pass with the same results.
    const uint64_t histogram = HistogramOfWindow(v);
    const int32_t whole = WholeTypeOf(histogram, v.RollFrame[0]);
    if (whole != 0) [[unlikely]] {
        // No line and no seven prize: the lines of a whole window are not examined.
        v.Blue7_Cnt = v.Red7_Cnt = v.Any7_Cnt = 0;
        WriteWholeWindow(v, whole);
        v.WinScoreNum = Product32(V::Rate_All[whole - 1], v.TotalBet);
        JackpotStep(v, whole);
        return;
    }

    // Plain moves, no branch: whether a line wins is the least predictable thing in a spin. The
    // eight entries first, then the results four lines at a time.
    uint32_t entries[8];
    for (int i = 0; i < 8; ++i)
        entries[i] = LineEntry(v, i).packed;
    uint32_t lineSum = 0;
    for (int i = 0; i < 8; ++i) {
        const LineTypeTable::Entry e{entries[i]};
        v.LineWin[i] = e.wins();
        v.LineWinType[i] = e.type();
        lineSum += e.packed;
    }
    const int32_t lineRates = LineTypeTable::Entry::RateOfSum(lineSum);
    v.LineWin[8] = v.LineWin[9] = 0;
    v.LineWinType[8] = v.LineWinType[9] = 0;
    const int32_t perLine = v.TotalBet / 8;
    const int64_t won = LineProductsFit(perLine) ? int64_t{perLine} * lineRates : LinePay(v);

    const uint32_t sevensByte = static_cast<uint32_t>(histogram >> 32) & 0xFF;
    static_assert(SevenPrizeTable::Place(1, 0) == Nibble(8) >> 32 &&
                  SevenPrizeTable::Place(0, 1) == Nibble(9) >> 32);
    // A copy: the compiler cannot tell that the stores below leave a referenced entry alone.
    const SevenPrizeTable::Entry sevens = kSevenPrizes.at[sevensByte];
    v.Red7_Cnt = sevens.red;
    v.Blue7_Cnt = sevens.blue;
    v.Any7_Cnt = sevens.any;
    v.IsAny7 = sevens.lit != 0;
    for (int i = 0; i < 9; ++i) // counted, as in NormalFrame (SpinDraw.cpp)
        v.Roll_Win[i] = 0;
    LightSevens(v, sevens.lit);
    v.WinScoreNum = won + Product32(sevens.rate, v.TotalBet);
}

} // namespace window_evaluation
