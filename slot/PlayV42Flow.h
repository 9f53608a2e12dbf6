#pragma once

// The slot machine screen's flow states (Cs_PlayV42::ClassState::Play_PA): the texts are the game's own.
namespace PlayV42Flow {
inline constexpr const char* PA_Init = "PA_Init"; // class initialisation; the first frame replaces it
inline constexpr const char* PA_InitGame = "PA_InitGame";
inline constexpr const char* PA_PlayGame = "PA_PlayGame";
inline constexpr const char* PA_Roll = "PA_Roll";
inline constexpr const char* PA_ShowWin = "PA_ShowWin";
inline constexpr const char* PA_Compare = "PA_Compare";
inline constexpr const char* PA_CkCompare = "PA_CkCompare";
inline constexpr const char* PA_AddCoin_Compare = "PA_AddCoin_Compare";
inline constexpr const char* PA_AddCoin = "PA_AddCoin";
inline constexpr const char* PA_CkWinBonus = "PA_CkWinBonus";
inline constexpr const char* PA_ShowWinBonus = "PA_ShowWinBonus";
inline constexpr const char* PA_FreePlay = "PA_FreePlay";
inline constexpr const char* PA_Ads_Show = "PA_Ads_Show";
inline constexpr const char* PA_WaitAD = "PA_WaitAD";
inline constexpr const char* PA_Ads_cnt = "PA_Ads_cnt";
inline constexpr const char* PA_Ads_Wait01 = "PA_Ads_Wait01";
inline constexpr const char* PA_GoLobby = "PA_GoLobby";
} // namespace PlayV42Flow
