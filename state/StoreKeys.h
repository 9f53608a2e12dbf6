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
} // namespace store_keys
