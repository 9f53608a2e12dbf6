#include "state/V42_Data.h"
#include "platform/EngineContext.h"
#include "platform/StateWriter.h"

namespace {
// Every field under its own name, for the script driver's `state`.
const bool registered = [] {
    StateRegistry::Add([](EngineContext& context, StateWriter& w) {
        using V = V42_Data;
        const V42_Data& v = context.session.Get<V42_Data>();
        w.Begin("V42_Data");
        w.Int("MyCoins", v.MyCoins);
        w.Int("Jp_AllScore", v.Jp_AllScore);
        w.Int("Jp_777Blue", v.Jp_777Blue);
        w.Int("Jp_777Red", v.Jp_777Red);
        w.Int("Jp_Fever", v.Jp_Fever);
        w.Int("Fever_01", v.Fever_01);
        w.Int("Fever_02", v.Fever_02);
        w.Int("OneBet", v.OneBet);
        w.Int("BetMax", v.BetMax);
        w.Int("TotalBet", v.TotalBet);
        w.Int("WinScoreNum", v.WinScoreNum);
        w.Ints("RollFrame", v.RollFrame, 9);
        w.Ints("Roll_Win", v.Roll_Win, 9);
        w.Ints("LineWin", v.LineWin, 10);
        w.Ints("LineWinType", v.LineWinType, 10);
        w.Ints("Rate_Line", V::Rate_Line, 14);
        w.Ints("Rate_All", V::Rate_All, 13);
        w.Bool("IsSoundOff", v.IsSoundOff);
        w.Int("Blue7_Cnt", v.Blue7_Cnt);
        w.Ints("Blue7_PayRate", V::Blue7_PayRate, 10);
        w.Int("Red7_Cnt", v.Red7_Cnt);
        w.Ints("Red7_PayRate", V::Red7_PayRate, 10);
        w.Int("Any7_Cnt", v.Any7_Cnt);
        w.Ints("Any7_PayRate", V::Any7_PayRate, 10);
        w.Bool("IsAny7", v.IsAny7);
        w.Int("NoWin_Cnt", v.NoWin_Cnt);
        w.Int("No_All9Cnt", v.No_All9Cnt);
        w.Int("No_All8Cnt", v.No_All8Cnt);
        w.Int("WinLose_Rate", v.WinLose_Rate);
        w.Ints("FinList_M1", V::FinList_M1, 51);
        w.Int("Frame_Kind", v.Frame_Kind);
        w.Bool("IsOneLine", v.IsOneLine);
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
