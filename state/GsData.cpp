#include "state/GsData.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "state/Credit.h"

void GsData::Reset() {
    MyCoins = 10000;
    MyTickets = 1;
    LanguageMode = 0;
    ReShowCoins = false;
    IsShowBonusGameUI = true;
    Ledger::Reset();
}

void GsData::LoadTickets() {
    const auto entry = RunningContext().prefs.Backend().Get("V42_Tickets");
    if (entry) {
        const int32_t read = RunningContext().prefs.GetInt("V42_Tickets", MyTickets);
        if (read < 0) Log::Error("V42_Tickets holds " + std::to_string(read) + "; a count below 0 is 0");
        MyTickets = read < 0 ? 0 : read;
    }
    if (!entry || entry->isText || entry->number != MyTickets) {
        RunningContext().prefs.SetInt("V42_Tickets", MyTickets);
        RunningContext().prefs.Save();
    }
}

namespace {
const bool registered = [] {
    StateRegistry::Add([](StateWriter& w) {
        w.Begin("GsData");
        w.Int("MyCoins", GsData::MyCoins);
        w.Int("MyTickets", GsData::MyTickets);
        w.Int("LanguageMode", GsData::LanguageMode);
        w.Bool("ReShowCoins", GsData::ReShowCoins);
        w.Bool("IsShowBonusGameUI", GsData::IsShowBonusGameUI);
    });
    return true;
}();
} // namespace

int32_t GsData::LanguageModeFor(int systemLanguage) {
    return systemLanguage == int(SystemLanguage::Chinese) ||
                   systemLanguage == int(SystemLanguage::ChineseTraditional)
               ? 0
               : 1;
}
