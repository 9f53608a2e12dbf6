/*
 * Gathers in one record the state a session plays with and the fixed tables that go with it.
 * Instance fields start from the values given here, while the constexpr tables exist once for the
 * class. Fields() names both kinds in a fixed order, and V42_Data.cpp registers the record under
 * its type name. The struct checks nothing itself, so code that writes a field or uses one as an
 * index must keep the ranges.
 */
#pragma once
#include "platform/RecordFields.h"
#include <cstdint>

// The slot machine's state and the outcome engine's tables and counters: one per game session
// (platform/GameSession.h). The constant tables are class-wide and visible here so the
// evaluation compiles down to fixed cells and rates; the operations live in engine/.
struct V42_Data {
    int64_t MyCoins = 10000;
    int64_t Jp_AllScore = 15880;
    int64_t Jp_777Blue = 25880;
    int64_t Jp_777Red = 35880;
    int64_t Jp_Fever = 1880;
    int32_t Fever_01 = 0;
    int32_t Fever_02 = 0;
    int32_t OneBet = 80;
    // 32 times OneBet as both start, five doublings of 80. They are separate values, so changing
    // one leaves the other.
    int32_t BetMax = 2560;
    int32_t TotalBet = 0;
    int64_t WinScoreNum = 0;
    int32_t RollFrame[9] = {};
    int32_t Roll_Win[9] = {};
    int32_t LineWin[10] = {};
    int32_t LineWinType[10] = {};
    static constexpr int32_t Rate_Line[14] = {10, 10, 14, 20, 18, 30, 50, 100, 200, 300, 2, 5, 10, 50};
    // One entry shorter than Rate_Line: index 13 is valid there and out of range here.
    static constexpr int32_t Rate_All[13] = {40, 40, 40, 60, 50, 60, 100, 250, 500, 1000, 150, 40, 15};
    bool IsSoundOff = false;
    int32_t Blue7_Cnt = 0;
    // Indexes run from 0 to 9, enough for a count over nine cells. Here and in the two tables
    // below, entry 2 is the first that isn't 0.
    static constexpr int32_t Blue7_PayRate[10] = {0, 0, 3, 7, 20, 40, 60, 100, 200, 1000};
    int32_t Red7_Cnt = 0;
    static constexpr int32_t Red7_PayRate[10] = {0, 0, 2, 5, 15, 25, 40, 70, 150, 500};
    int32_t Any7_Cnt = 0;
    static constexpr int32_t Any7_PayRate[10] = {0, 0, 1, 3, 10, 20, 30, 60, 80, 150};
    bool IsAny7 = false;
    int32_t NoWin_Cnt = 0;
    int32_t No_All9Cnt = 0;
    int32_t No_All8Cnt = 0;
    int32_t WinLose_Rate = 5;
    // Repeats act as weights: 0 fills 13 of the 51 places, 1 to 4 fill 6 each, 5 to 7 fill 4 each
    // and 8 fills 2. Adding an entry changes the shares of a uniform draw.
    static constexpr int32_t FinList_M1[51] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 4, 4,
                                               4, 5, 5, 6, 6, 7, 7, 0, 8, 0, 0, 0, 1, 1, 1, 2, 2,
                                               2, 3, 3, 3, 0, 0, 0, 4, 4, 4, 5, 5, 6, 6, 7, 7, 8};
    // Cell numbers don't run from top to bottom: the columns {3, 0, 6}, {4, 1, 7} and {5, 2, 8}
    // put cells 0 to 2 in the middle row. Cell 1 is thus the centre, on four of the eight lines.
    static constexpr int32_t LineData_Num[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {3, 1, 8},
                                                   {6, 1, 5}, {3, 0, 6}, {4, 1, 7}, {5, 2, 8}};

    // How the last window was drawn, for the math tool and the script driver's `state`.
    enum : int32_t { Frame_Normal = 0, Frame_NoWin = 1, Frame_All9 = 2, Frame_All8 = 3 };
    int32_t Frame_Kind = Frame_Normal;
    bool IsOneLine = false; // the last spin got a forced line

    // The fields in the order `state` shows them (platform/RecordFields.h).
    static constexpr auto Fields() {
        // A static member has no pointer to member, so the tables pass through Constant as arrays.
        // A field added to the struct stays out of this list until it is named here too.
        return std::tuple{Field("MyCoins", &V42_Data::MyCoins),
                          Field("Jp_AllScore", &V42_Data::Jp_AllScore),
                          Field("Jp_777Blue", &V42_Data::Jp_777Blue),
                          Field("Jp_777Red", &V42_Data::Jp_777Red),
                          Field("Jp_Fever", &V42_Data::Jp_Fever),
                          Field("Fever_01", &V42_Data::Fever_01),
                          Field("Fever_02", &V42_Data::Fever_02),
                          Field("OneBet", &V42_Data::OneBet),
                          Field("BetMax", &V42_Data::BetMax),
                          Field("TotalBet", &V42_Data::TotalBet),
                          Field("WinScoreNum", &V42_Data::WinScoreNum),
                          Field("RollFrame", &V42_Data::RollFrame),
                          Field("Roll_Win", &V42_Data::Roll_Win),
                          Field("LineWin", &V42_Data::LineWin),
                          Field("LineWinType", &V42_Data::LineWinType),
                          Constant("Rate_Line", Rate_Line),
                          Constant("Rate_All", Rate_All),
                          Field("IsSoundOff", &V42_Data::IsSoundOff),
                          Field("Blue7_Cnt", &V42_Data::Blue7_Cnt),
                          Constant("Blue7_PayRate", Blue7_PayRate),
                          Field("Red7_Cnt", &V42_Data::Red7_Cnt),
                          Constant("Red7_PayRate", Red7_PayRate),
                          Field("Any7_Cnt", &V42_Data::Any7_Cnt),
                          Constant("Any7_PayRate", Any7_PayRate),
                          Field("IsAny7", &V42_Data::IsAny7),
                          Field("NoWin_Cnt", &V42_Data::NoWin_Cnt),
                          Field("No_All9Cnt", &V42_Data::No_All9Cnt),
                          Field("No_All8Cnt", &V42_Data::No_All8Cnt),
                          Field("WinLose_Rate", &V42_Data::WinLose_Rate),
                          Constant("FinList_M1", FinList_M1),
                          Field("Frame_Kind", &V42_Data::Frame_Kind),
                          Field("IsOneLine", &V42_Data::IsOneLine),
                          Constant("LineData_Num", LineData_Num)};
    }
    // The operations on these fields are the outcome engine's (engine/Outcome.h).
};
