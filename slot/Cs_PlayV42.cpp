#include "slot/Cs_PlayV42.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"

void Cs_PlayV42::ChangePlayFlow(const std::string& Go) {
    Log::Info("Cs_Play42: " + Play_PA + "-->" + Go);
    Play_PA = Go;
}

namespace {
const bool registered = [] {
    StateRegistry::Add([](StateWriter& w) {
        w.Begin("Cs_PlayV42");
        w.Str("Play_PA", Cs_PlayV42::Play_PA);
    });
    return true;
}();
} // namespace
