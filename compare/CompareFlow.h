#pragma once

// The double-up game's flow states (Cs_Compare::Play_PA): the texts are the game's own.
namespace CompareFlow {
inline constexpr const char* PA_Start = "PA_Start"; // construction
inline constexpr const char* PA_Init = "PA_Init";   // set by the slot machine screen to start a game
inline constexpr const char* PA_Wait = "PA_Wait";
inline constexpr const char* PA_Compare = "PA_Compare";
inline constexpr const char* PA_Win = "PA_Win";
inline constexpr const char* PA_Lose = "PA_Lose";
inline constexpr const char* PA_Over = "PA_Over";
inline constexpr const char* PA_Exit = "PA_Exit"; // the result is ready for the slot machine screen
inline constexpr const char* ResultTaken = "";    // set by the slot machine screen once it read the result
} // namespace CompareFlow
