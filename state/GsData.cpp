/*
 * Keeps the ticket count in the record and in the settings store in agreement, registers the
 * record's type when static objects are initialised, and turns a device language number into a
 * text mode.
 */
#include "state/GsData.h"
#include "platform/Device.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "state/StoreKeys.h"

void GsData::LoadTickets(Prefs& prefs) {
    const auto entry = prefs.Backend().Get(store_keys::Tickets);
    if (entry) {
        const int32_t read = prefs.GetInt(store_keys::Tickets, MyTickets);
        if (read < 0)
            Log::Error(std::string(store_keys::Tickets) + " holds " + std::to_string(read) +
                       "; a count below 0 is 0");
        MyTickets = read < 0 ? 0 : read;
    }
    // A stored -3 became 0 above, so it differs here and is overwritten; a sound 5 matches and
    // costs no save.
    if (!entry || entry->isText || entry->number != MyTickets) {
        prefs.SetInt(store_keys::Tickets, MyTickets);
        prefs.Save();
    }
}

namespace {
const bool registered = RegisterRecordState<GsData>("GsData");
} // namespace

int32_t GsData::LanguageModeFor(int systemLanguage) {
    return systemLanguage == int(SystemLanguage::Chinese) ||
                   systemLanguage == int(SystemLanguage::ChineseTraditional)
               ? 0
               : 1;
}
