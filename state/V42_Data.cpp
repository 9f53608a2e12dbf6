#include "state/V42_Data.h"
#include "platform/StateWriter.h"
#include <algorithm>

void V42_Data::Reset() {
    MyCoins = 10000;
    Jp_AllScore = 15880;
    Jp_777Blue = 25880;
    Jp_777Red = 35880;
    Jp_Fever = 1880;
    Fever_01 = Fever_02 = 0;
    OneBet = 80;
    BetMax = 2560;
    TotalBet = 0;
    WinScoreNum = 0;
    std::fill(std::begin(RollFrame), std::end(RollFrame), 0);
    std::fill(std::begin(Roll_Win), std::end(Roll_Win), 0);
    std::fill(std::begin(LineWin), std::end(LineWin), 0);
    std::fill(std::begin(LineWinType), std::end(LineWinType), 0);
    IsSoundOff = false;
    Blue7_Cnt = Red7_Cnt = Any7_Cnt = 0;
    IsAny7 = false;
    NoWin_Cnt = No_All9Cnt = No_All8Cnt = 0;
    WinLose_Rate = 5;
    Frame_Kind = Frame_Normal;
    IsOneLine = false;
}

namespace {
// Every field under its own name, for the script driver's `state`.
const bool registered = [] {
    StateRegistry::Add([](StateWriter& w) {
        using V = V42_Data;
        w.Begin("V42_Data");
        w.Int("MyCoins", V::MyCoins);
        w.Int("Jp_AllScore", V::Jp_AllScore);
        w.Int("Jp_777Blue", V::Jp_777Blue);
        w.Int("Jp_777Red", V::Jp_777Red);
        w.Int("Jp_Fever", V::Jp_Fever);
        w.Int("Fever_01", V::Fever_01);
        w.Int("Fever_02", V::Fever_02);
        w.Int("OneBet", V::OneBet);
        w.Int("BetMax", V::BetMax);
        w.Int("TotalBet", V::TotalBet);
        w.Int("WinScoreNum", V::WinScoreNum);
        w.Ints("RollFrame", V::RollFrame, 9);
        w.Ints("Roll_Win", V::Roll_Win, 9);
        w.Ints("LineWin", V::LineWin, 10);
        w.Ints("LineWinType", V::LineWinType, 10);
        w.Ints("Rate_Line", V::Rate_Line, 14);
        w.Ints("Rate_All", V::Rate_All, 13);
        w.Bool("IsSoundOff", V::IsSoundOff);
        w.Int("Blue7_Cnt", V::Blue7_Cnt);
        w.Ints("Blue7_PayRate", V::Blue7_PayRate, 10);
        w.Int("Red7_Cnt", V::Red7_Cnt);
        w.Ints("Red7_PayRate", V::Red7_PayRate, 10);
        w.Int("Any7_Cnt", V::Any7_Cnt);
        w.Ints("Any7_PayRate", V::Any7_PayRate, 10);
        w.Bool("IsAny7", V::IsAny7);
        w.Int("NoWin_Cnt", V::NoWin_Cnt);
        w.Int("No_All9Cnt", V::No_All9Cnt);
        w.Int("No_All8Cnt", V::No_All8Cnt);
        w.Int("WinLose_Rate", V::WinLose_Rate);
        w.Ints("FinList_M1", V::FinList_M1, 51);
        w.Int("Frame_Kind", V::Frame_Kind);
        w.Bool("IsOneLine", V::IsOneLine);
        std::string lines = "[";
        for (int i = 0; i < 8; ++i) {
            lines += i ? ",[" : "[";
            for (int j = 0; j < 3; ++j)
                lines += (j ? "," : "") + std::to_string(V::LineData_Num[i][j]);
            lines += "]";
        }
        w.Raw("LineData_Num", lines + "]");
    });
    return true;
}();
} // namespace
