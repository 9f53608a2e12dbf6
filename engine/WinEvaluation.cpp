// Turns the drawn window into its results: whole-window type, winning lines and their types,
// lit cells, seven counts and the win, with the jackpots paid and reset. No allocation: the
// "new arrays" of each evaluation are the same arrays set back to zero.
//
// Each rule is written once, as a constexpr function, and worked out at compile time into a
// small table. A spin's evaluation then reads the nine cells once and looks everything up,
// without the step-by-step passes; the single steps below use the same tables on their own.
#include "engine/Outcome.h"
#include "state/Credit.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {
using V = V42_Data;
constexpr int kSymbols = 10;

// A window's symbol histogram: four bits per symbol (a count is at most 9), symbol s at bit 4s.
constexpr uint64_t Nibble(int32_t symbol) {
    return uint64_t{1} << (4 * symbol);
}
constexpr uint64_t NibblesOf(int32_t from, int32_t to) {
    return Nibble(to + 1) - Nibble(from);
} // symbols from..to
constexpr uint64_t kSevens = NibblesOf(8, 9);
constexpr uint64_t kMiddle = NibblesOf(5, 7);
constexpr uint64_t kLow = NibblesOf(0, 3);
constexpr bool Within(uint64_t histogram, uint64_t group) {
    return (histogram & ~group) == 0;
}
constexpr uint64_t kOneOf[kSymbols] = {Nibble(0), Nibble(1), Nibble(2), Nibble(3), Nibble(4),
                                       Nibble(5), Nibble(6), Nibble(7), Nibble(8), Nibble(9)};

// The whole-window type (0 = none) of a histogram whose first cell shows `first`.
constexpr int32_t WholeTypeOf(uint64_t histogram, int32_t first) {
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
// Rows of 16, so a line's place is two shifts and two adds; only 100 of the table's cache lines
// are ever read.
struct LineTypeTable {
    struct Entry {
        uint32_t packed;
        int32_t wins() const { return static_cast<int32_t>(packed & 0xFF); }
        int32_t type() const { return static_cast<int32_t>((packed >> 8) & 0xFF); }
        static int32_t RateOfSum(uint32_t sum) { return static_cast<int32_t>(sum >> 16); }
    };
    Entry at[kSymbols][16][16]{};
    constexpr LineTypeTable() {
        for (int x = 0; x < kSymbols; ++x)
            for (int y = 0; y < kSymbols; ++y)
                for (int z = 0; z < kSymbols; ++z) {
                    const int32_t type = LineTypeOf(x, y, z);
                    if (type >= 0)
                        at[x][y][z].packed = 1u | uint32_t(type) << 8 | uint32_t(V::Rate_Line[type]) << 16;
                }
    }
};
constexpr LineTypeTable kLineTypes;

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
constexpr uint32_t kLitRed = 1, kLitBlue = 2;
constexpr uint32_t SevensLitOf(int32_t any, int32_t blue, int32_t red) {
    if (any >= 2) return kLitRed | kLitBlue;
    if (blue >= 2) return kLitBlue;
    if (red >= 2) return kLitRed;
    return 0;
}

// Every split of at most nine cells into reds and blues.
struct SevenPrizeTable {
    struct Entry {
        uint8_t any;
        uint8_t lit;
        int16_t rate;
    };
    Entry at[kSymbols][kSymbols]{}; // [red][blue]
    constexpr SevenPrizeTable() {
        for (int red = 0; red < kSymbols; ++red)
            for (int blue = 0; red + blue < kSymbols; ++blue) {
                const int32_t any = AnyOf(red, blue);
                at[red][blue] = {static_cast<uint8_t>(any), static_cast<uint8_t>(SevensLitOf(any, blue, red)),
                                 static_cast<int16_t>(SevenRateOf(any, blue, red))};
            }
    }
};
constexpr SevenPrizeTable kSevenPrizes;

// Whether every line rate times perLine fits in 32 bits, so that the eight 32-bit products add up
// to perLine times the sum of the rates.
constexpr int32_t kMaxLineRate = *std::max_element(std::begin(V::Rate_Line), std::end(V::Rate_Line));
bool LineProductsFit(int32_t perLine) {
    return std::abs(int64_t{perLine}) <= std::numeric_limits<int32_t>::max() / kMaxLineRate;
}

// Pay-table entry times the bet as a 32-bit product, as the tables are defined. With the game's
// bets (at most 40960) and entries (at most 1000) it stays below 2^31; computed in 64 bits and
// narrowed so that even an impossible bet wraps instead of being undefined.
int32_t Product32(int32_t rate, int32_t bet) {
    return static_cast<int32_t>(int64_t{rate} * bet);
}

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

uint64_t HistogramOfWindow(const V42_Data& v) {
    uint64_t histogram = 0;
    for (int32_t cell : v.RollFrame)
        histogram += kOneOf[cell];
    return histogram;
}
int32_t RedsIn(uint64_t histogram) {
    return static_cast<int32_t>(histogram >> 32) & 0xF;
}
int32_t BluesIn(uint64_t histogram) {
    return static_cast<int32_t>(histogram >> 36) & 0xF;
}

// LineWin as Check_ALL9 leaves it, and Roll_Win all lit or all dark.
void WriteWholeWindow(V42_Data& v, int32_t type) {
    std::fill(std::begin(v.LineWin), std::end(v.LineWin), 0);
    v.LineWin[9] = type;
    std::fill(std::begin(v.Roll_Win), std::end(v.Roll_Win), type != 0 ? 1 : 0);
}

const LineTypeTable::Entry& LineEntry(const V42_Data& v, int line) {
    const int32_t* cells = V::LineData_Num[line];
    return kLineTypes.at[v.RollFrame[cells[0]]][v.RollFrame[cells[1]]][v.RollFrame[cells[2]]];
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

// Marks the cells showing the sevens the prize lights; the others keep what they have.
void LightSevens(V42_Data& v, uint32_t lit) {
    if (lit == 0) return; // the usual case
    for (int i = 0; i < 9; ++i)
        v.Roll_Win[i] |=
            ((lit & kLitRed) && v.RollFrame[i] == 8) || ((lit & kLitBlue) && v.RollFrame[i] == 9);
}
} // namespace

void Evaluate_RollFrame(V42_Data& v) {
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

    const int32_t red = RedsIn(histogram), blue = BluesIn(histogram);
    const SevenPrizeTable::Entry& sevens = kSevenPrizes.at[red][blue];
    v.Red7_Cnt = red;
    v.Blue7_Cnt = blue;
    v.Any7_Cnt = sevens.any;
    v.IsAny7 = sevens.lit != 0;
    std::fill(std::begin(v.Roll_Win), std::end(v.Roll_Win), 0);
    LightSevens(v, sevens.lit);
    v.WinScoreNum = won + Product32(sevens.rate, v.TotalBet);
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
