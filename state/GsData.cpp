#include "state/GsData.h"
#include "platform/Device.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"

void GsData::LoadTickets(Prefs& prefs) {
    const auto entry = prefs.Backend().Get("V42_Tickets");
    if (entry) {
        const int32_t read = prefs.GetInt("V42_Tickets", MyTickets);
        if (read < 0) Log::Error("V42_Tickets holds " + std::to_string(read) + "; a count below 0 is 0");
        MyTickets = read < 0 ? 0 : read;
    }
    if (!entry || entry->isText || entry->number != MyTickets) {
        prefs.SetInt("V42_Tickets", MyTickets);
        prefs.Save();
    }
}

namespace {
const bool registered = [] {
    StateRegistry::Add([](EngineContext& context, StateWriter& w) {
        const GsData& g = context.session.Get<GsData>();
        w.Begin("GsData");
        w.Int("MyCoins", g.MyCoins);
        w.Int("MyTickets", g.MyTickets);
        w.Int("LanguageMode", g.LanguageMode);
        w.Bool("ReShowCoins", g.ReShowCoins);
        w.Bool("IsShowBonusGameUI", g.IsShowBonusGameUI);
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
