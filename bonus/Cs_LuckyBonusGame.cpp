#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"

void Cs_LuckyBonusGame::ChangePlayFlow(const std::string& Go) {
    Log::Info("Lucky Bonus Game: " + Play_PA + "-->" + Go);
    Play_PA = Go;
}

namespace {
const bool registered = [] {
    StateRegistry::Add([](StateWriter& w) {
        w.Begin("Cs_LuckyBonusGame");
        w.Str("Play_PA", Cs_LuckyBonusGame::Play_PA);
    });
    return true;
}();
} // namespace
