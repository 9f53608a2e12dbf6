#pragma once

// The game's entries in the settings store, each named once. Stored files rely on these texts.
namespace store_keys {
inline constexpr const char* Credit = "V42_Credit";   // the credit, decimal text
inline constexpr const char* Tickets = "V42_Tickets"; // the wheel tickets
inline constexpr const char* JpAll = "Jp_All";        // the main jackpot; the five jackpot keys go together
inline constexpr const char* Jp777Blue = "Jp_777Blue";
inline constexpr const char* Jp777Red = "Jp_777Red";
inline constexpr const char* Fever01 = "Fever_01";
inline constexpr const char* Fever02 = "Fever_02";
inline constexpr const char* AdsCnt = "Ads_cnt"; // games left until the machine's next bonus
// The bets' shares not yet in the three stored jackpots, thousandths of a unit (written with them).
inline constexpr const char* JpAllShare = "Jp_All_Milli";
inline constexpr const char* Jp777BlueShare = "Jp_777Blue_Milli";
inline constexpr const char* Jp777RedShare = "Jp_777Red_Milli";
// The machine's game in progress (engine/GameRecall.h) and the free games owed.
inline constexpr const char* GameStep = "V42_GameStep";           // the step it has reached
inline constexpr const char* GameWin = "V42_GameWin";             // its win, decimal text
inline constexpr const char* GameRate = "V42_GameRate";           // the double-up multiplier made sure of
inline constexpr const char* GameFrame = "V42_GameFrame";         // its window: nine digits, cells 0 to 8
inline constexpr const char* GameBonusMode = "V42_GameBonusMode"; // the fever bonus being shown
inline constexpr const char* FreeGames = "V42_FreeGames";
// The part of a wheel spin's prize not yet in the stored credit.
inline constexpr const char* WheelPrizeOwed = "Bonus_Win";
} // namespace store_keys
