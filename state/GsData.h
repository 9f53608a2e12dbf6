#pragma once
#include "platform/RecordFields.h"
#include <cstdint>

class Prefs;

// What every screen shares for one run of the app (one per game session).
struct GsData {
    int64_t MyCoins = 10000;
    int32_t MyTickets = 1;
    int32_t LanguageMode = 0; // 0 Chinese texts, otherwise English
    bool ReShowCoins = false;
    bool IsShowBonusGameUI = true;

    // The fields in the order `state` shows them (platform/RecordFields.h).
    static constexpr auto Fields() {
        return std::tuple{Field("MyCoins", &GsData::MyCoins), Field("MyTickets", &GsData::MyTickets),
                          Field("LanguageMode", &GsData::LanguageMode),
                          Field("ReShowCoins", &GsData::ReShowCoins),
                          Field("IsShowBonusGameUI", &GsData::IsShowBonusGameUI)};
    }

    bool English() const { return LanguageMode != 0; }
    // The LanguageMode for a device language: 0 for Chinese or Traditional Chinese, 1 for
    // everything else (Simplified Chinese too).
    static int32_t LanguageModeFor(int systemLanguage);
    // "V42_Tickets" into MyTickets, or MyTickets into the store when the key is absent. A count
    // below 0 is 0, and a damaged entry (a text, a number beyond 32 bits) keeps MyTickets; either
    // is written back, so the store holds what the game plays with.
    void LoadTickets(Prefs& prefs);
};
