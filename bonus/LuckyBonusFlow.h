#pragma once

// The bonus wheel's flow states (Cs_LuckyBonusGame::ClassState::Play_PA): the texts are the game's own.
namespace LuckyBonusFlow {
inline constexpr const char* Pa_Ini = "Pa_Ini";
inline constexpr const char* Pa_Play = "Pa_Play";
inline constexpr const char* Pa_Roll = "Pa_Roll";
inline constexpr const char* Pa_Roll_1 = "Pa_Roll_1";
inline constexpr const char* Pa_Roll_2 = "Pa_Roll_2";
inline constexpr const char* Pa_Add = "Pa_Add";
inline constexpr const char* Pa_Exit = "Pa_Exit";
inline constexpr const char* PA_Ads = "PA_Ads"; // set by the message box: show a rewarded video
} // namespace LuckyBonusFlow
