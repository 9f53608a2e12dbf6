#pragma once
#include <cstdint>

// What every screen shares for one run of the app.
struct GsData {
    static inline int64_t MyCoins = 10000;
    static inline int32_t MyTickets = 1;
    static inline int32_t LanguageMode = 0; // 0 Chinese texts, otherwise English
    static inline bool ReShowCoins = false;
    static inline bool IsShowBonusGameUI = true;

    static bool English() { return LanguageMode != 0; }
    // The LanguageMode for a device language: 0 for Chinese or Traditional Chinese, 1 for
    // everything else (Simplified Chinese too).
    static int32_t LanguageModeFor(int systemLanguage);
    // "V42_Tickets" into MyTickets, or MyTickets into the store when the key is absent. A count
    // below 0 is 0, and a damaged entry (a text, a number beyond 32 bits) keeps MyTickets; either
    // is written back, so the store holds what the game plays with.
    static void LoadTickets();
    // Back to the values of a fresh start (tests and the script driver's fresh runs).
    static void Reset();
};
