#pragma once
#include <cstdint>

// The slot machine's state and the outcome engine's tables and counters. Static only.
// Fields are defined in state/V42_Data.cpp; the operations live in engine/.
struct V42_Data {
    static inline int64_t MyCoins = 10000;
    static inline int64_t Jp_AllScore = 15880;
    static inline int64_t Jp_777Blue = 25880;
    static inline int64_t Jp_777Red = 35880;
    static inline int64_t Jp_Fever = 1880;
    static inline int32_t Fever_01 = 0;
    static inline int32_t Fever_02 = 0;
    static inline int32_t OneBet = 80;
    static inline int32_t BetMax = 2560;
    static inline int32_t TotalBet = 0;
    static inline int64_t WinScoreNum = 0;
    static inline int32_t RollFrame[9] = {};
    static inline int32_t Roll_Win[9] = {};
    static inline int32_t LineWin[10] = {};
    static inline int32_t LineWinType[10] = {};
    static const int32_t Rate_Line[14];
    static const int32_t Rate_All[13];
    static inline bool IsSoundOff = false;
    static inline int32_t Blue7_Cnt = 0;
    static const int32_t Blue7_PayRate[10];
    static inline int32_t Red7_Cnt = 0;
    static const int32_t Red7_PayRate[10];
    static inline int32_t Any7_Cnt = 0;
    static const int32_t Any7_PayRate[10];
    static inline bool IsAny7 = false;
    static inline int32_t NoWin_Cnt = 0;
    static inline int32_t No_All9Cnt = 0;
    static inline int32_t No_All8Cnt = 0;
    static inline int32_t WinLose_Rate = 5;
    static const int32_t FinList_M1[51];
    static const int32_t LineData_Num[8][3];

    // How the last window was drawn, for the math tool and the script driver's `state`.
    enum : int32_t { Frame_Normal = 0, Frame_NoWin = 1, Frame_All9 = 2, Frame_All8 = 3 };
    static inline int32_t Frame_Kind = Frame_Normal;
    static inline bool IsOneLine = false;  // the last spin got a forced line

    // The spin draw and its evaluation (engine/).
    static void Get_RollFrame();
    static void Get_All_Fin(int32_t tt);
    static void Get_All_Fin8(int32_t tt);
    static void Get_Normal_Frame(const int32_t* FinList, int32_t length);
    template <int32_t N> static void Get_Normal_Frame(const int32_t (&FinList)[N]) { Get_Normal_Frame(FinList, N); }
    static void Get_NoWin_Roll_Frame();
    static void Get_OneLine_Fin();
    static bool Check_ALL9();
    static void Check_LineType();
    static void Check_77Frame();
    static void Get_WinScoreNum();
    static void Get_JPWinScoreNum();
    static void Get_JpScore();
    static void Save_JpScore();

    // Back to the class-initialisation values (tests and fresh script runs).
    static void Reset();
};
