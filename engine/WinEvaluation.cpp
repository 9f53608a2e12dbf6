// Turns the drawn window into its results: whole-window type, winning lines and their types,
// lit cells, seven counts and the win, with the jackpots paid and reset. No allocation: the
// "new arrays" of each evaluation are the same arrays set back to zero.
#include "state/V42_Data.h"
#include <algorithm>
#include <iterator>
#include <bit>

namespace {
constexpr uint32_t Bit(int32_t symbol) { return 1u << symbol; }
constexpr uint32_t kSevens = Bit(8) | Bit(9);
constexpr uint32_t kMiddle = Bit(5) | Bit(6) | Bit(7);
constexpr uint32_t kLow = Bit(0) | Bit(1) | Bit(2) | Bit(3);
constexpr bool Within(uint32_t symbols, uint32_t group) { return (symbols & ~group) == 0; }

// A line's win type, the first rule that matches; -1 when the line does not win.
constexpr int32_t LineTypeOf(int32_t x, int32_t y, int32_t z) {
    const uint32_t symbols = Bit(x) | Bit(y) | Bit(z);
    if (x == y && y == z) return x;
    if (Within(symbols, kSevens)) return 13;
    if (Within(symbols, kMiddle)) return 12;
    if (x == 0 && y == 0) return 11;
    if (x == 0) return 10;
    return -1;
}

// The rule above for every possible line, worked out once at compile time: whether it wins and
// the type it gets (0 when it does not win, as a fresh LineWinType holds).
struct LineTypeTable {
    struct Entry {
        int8_t wins;
        int8_t type;
    };
    Entry at[10][10][10]{};
    constexpr LineTypeTable() {
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                for (int z = 0; z < 10; ++z) {
                    const int32_t type = LineTypeOf(x, y, z);
                    at[x][y][z] = {static_cast<int8_t>(type >= 0), static_cast<int8_t>(type >= 0 ? type : 0)};
                }
    }
};
constexpr LineTypeTable kLineTypes;

// Pay-table entry times the bet as a 32-bit product, as the tables are defined. With the game's
// bets (at most 40960) and entries (at most 1000) it stays below 2^31; computed in 64 bits and
// narrowed so that even an impossible bet wraps instead of being undefined.
int32_t Product32(int32_t rate, int32_t bet) { return static_cast<int32_t>(int64_t{rate} * bet); }

// Pays the jackpot of whole-window type t into WinScoreNum and resets it. Runs at the draw and
// again when the reels have stopped.
void JackpotStep(int32_t t) {
    using V = V42_Data;
    if (t == 10) {
        V::WinScoreNum += V::Jp_777Blue;
        V::Jp_777Blue = 8888;
    } else if (t == 9) {
        V::WinScoreNum += V::Jp_777Red;
        V::Jp_777Red = 6666;
    } else if (t >= 1 && t <= 8) {
        V::WinScoreNum += V::Jp_AllScore;
        V::Jp_AllScore = 1288;
    } else if (t >= 11 && t <= 13) {
        const int64_t half = V::Jp_AllScore / 2;  // toward zero: an odd unit is lost
        V::WinScoreNum += half;
        V::Jp_AllScore = half;
    }
}
} // namespace

void V42_Data::Evaluate_RollFrame() {
    Blue7_Cnt = Red7_Cnt = Any7_Cnt = 0;
    if (!Check_ALL9()) {
        Check_LineType();
        Check_77Frame();
    }
    Get_WinScoreNum();
}

bool V42_Data::Check_ALL9() {
    std::fill(std::begin(LineWin), std::end(LineWin), 0);
    uint32_t symbols = 0;
    for (int32_t cell : RollFrame) symbols |= Bit(cell);
    int32_t type = 0;
    if ((symbols & (symbols - 1)) == 0) type = std::countr_zero(symbols) + 1;
    else if (Within(symbols, kSevens)) type = 11;
    else if (Within(symbols, kMiddle)) type = 12;
    else if (Within(symbols, kLow)) type = 13;
    LineWin[9] = type;
    std::fill(std::begin(Roll_Win), std::end(Roll_Win), type != 0 ? 1 : 0);
    return type != 0;
}

void V42_Data::Check_LineType() {
    std::fill(std::begin(LineWinType), std::end(LineWinType), 0);
    std::fill(std::begin(Roll_Win), std::end(Roll_Win), 0);
    for (int i = 0; i < 8; ++i) {
        const int32_t* cells = LineData_Num[i];
        const LineTypeTable::Entry& e = kLineTypes.at[RollFrame[cells[0]]][RollFrame[cells[1]]][RollFrame[cells[2]]];
        // Plain moves, no branch: whether a line wins is the least predictable thing in a spin.
        // LineWin is 0 or 1 here (Check_ALL9 has just cleared it).
        LineWin[i] |= e.wins;
        LineWinType[i] = e.type;
    }
}

void V42_Data::Check_77Frame() {
    IsAny7 = false;
    for (int32_t cell : RollFrame) {
        Red7_Cnt += cell == 8;
        Blue7_Cnt += cell == 9;
    }
    if (Red7_Cnt >= 1 && Blue7_Cnt >= 1) Any7_Cnt = Red7_Cnt + Blue7_Cnt;

    uint32_t lit = 0;
    if (Any7_Cnt >= 2) lit = kSevens;
    else if (Blue7_Cnt >= 2) lit = Bit(9);
    else if (Red7_Cnt >= 2) lit = Bit(8);
    if (lit == 0) return;
    for (int i = 0; i < 9; ++i)
        if (lit & Bit(RollFrame[i])) Roll_Win[i] = 1;
    IsAny7 = true;
}

void V42_Data::Get_WinScoreNum() {
    WinScoreNum = 0;
    const int32_t t = LineWin[9];
    if (t >= 1) {
        WinScoreNum = Product32(Rate_All[t - 1], TotalBet);
        JackpotStep(t);
    }
    const int32_t perLine = TotalBet / 8;
    // Multiplied by the win flag instead of branched on it (LineWinType always holds a valid type).
    for (int i = 0; i < 8; ++i) WinScoreNum += int64_t{LineWin[i] >= 1} * Product32(perLine, Rate_Line[LineWinType[i]]);

    if (Any7_Cnt >= 2) WinScoreNum += Product32(Any7_PayRate[Any7_Cnt], TotalBet);
    else if (Blue7_Cnt >= 2) WinScoreNum += Product32(Blue7_PayRate[Blue7_Cnt], TotalBet);
    else if (Red7_Cnt >= 2) WinScoreNum += Product32(Red7_PayRate[Red7_Cnt], TotalBet);
}

void V42_Data::Get_JPWinScoreNum() {
    if (LineWin[9] >= 1) JackpotStep(LineWin[9]);
}
