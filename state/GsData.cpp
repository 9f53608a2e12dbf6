#include "state/GsData.h"
#include "platform/StateWriter.h"
#include "state/Credit.h"

void GsData::Reset() {
    MyCoins = 10000;
    MyTickets = 1;
    LanguageMode = 0;
    ReShowCoins = false;
    IsShowBonusGameUI = true;
    Ledger::Reset();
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
