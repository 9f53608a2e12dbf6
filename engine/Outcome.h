#pragma once
// The outcome engine: plain functions over one game's V42_Data. The screen and the math tool
// call these same functions, so what a window pays exists once.
#include "state/V42_Data.h"
#include <cstdint>

class Prefs;
class RandomStream;
namespace slot_rules {
struct JackpotShares;
}

// The draw of a spin under the win-rate control, its evaluation and the losing-streak counter.
// Every number comes from `rng`, in a fixed order, so a seed (or scripted draws) replays a game.
void Get_RollFrame(V42_Data& v, RandomStream& rng);

// The draw's steps on their own (forced windows, tests).
void Get_All_Fin(V42_Data& v, int32_t tt);
void Get_All_Fin8(V42_Data& v, RandomStream& rng, int32_t tt);
void Get_Normal_Frame(V42_Data& v, RandomStream& rng, const int32_t* FinList, int32_t length);
template <int32_t N> void Get_Normal_Frame(V42_Data& v, RandomStream& rng, const int32_t (&FinList)[N]) {
    Get_Normal_Frame(v, rng, FinList, N);
}
void Get_NoWin_Roll_Frame(V42_Data& v, RandomStream& rng);
void Get_OneLine_Fin(V42_Data& v, RandomStream& rng);

// Step 7 of the draw on the window as it stands: the seven counts reset, then Check_ALL9,
// Check_LineType and Check_77Frame (those two only without a whole-window win), Get_WinScoreNum.
void Evaluate_RollFrame(V42_Data& v);
bool Check_ALL9(V42_Data& v);
void Check_LineType(V42_Data& v);
void Check_77Frame(V42_Data& v);
void Get_WinScoreNum(V42_Data& v);
void Get_JPWinScoreNum(V42_Data& v);

// Which jackpot a whole-window type pays (type 0: none, kJackpotKinds).
enum JackpotKind : int32_t { kJackpotMain, kJackpotBlue, kJackpotRed, kJackpotKinds };
constexpr JackpotKind JackpotOfWholeType(int32_t type) {
    if (type == 10) return kJackpotBlue;
    if (type == 9) return kJackpotRed;
    return type >= 1 && type <= 13 ? kJackpotMain : kJackpotKinds;
}

// The three jackpots and the two fever counters in the settings store.
void Get_JpScore(V42_Data& v, Prefs& prefs);
void Save_JpScore(const V42_Data& v, Prefs& prefs);
// The same five keys set without saving, for a save that writes them with other values at once.
void Write_JpScore(const V42_Data& v, Prefs& prefs);

// The bets' shares not yet in the three stored jackpots, kept beside them in thousandths of a
// unit, so a part of a unit carries over to the next visit. Absent in older stores: none.
void Get_JpShares(slot_rules::JackpotShares& shares, Prefs& prefs);
void Write_JpShares(const slot_rules::JackpotShares& shares, Prefs& prefs); // does not save
