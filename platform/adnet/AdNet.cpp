/*
 * Reaches the ad networks of the running engine and resets their parts one after the other, doing
 * nothing when no engine runs.
 */
#include "platform/adnet/AdNet.h"
#include "platform/Engine.h"
#include "platform/adnet/AdEvents.h"
#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/AdScreens.h"
#include "platform/adnet/AdService.h"
#include "platform/adnet/MobileAds.h"
#include "platform/adnet/Networks.h"

namespace adnet {
Networks& Nets() {
    return RunningContext().adNetworks;
}

void ResetAll() {
    if (!Engine::Running()) return; // nothing runs on any networks
    // Drops the events raised before the reset, so they are not handed out after it.
    DropPendingEvents();
    ResetScreens();
    ResetBehaviour();
    mobile::Reset();
    service::Reset();
}
} // namespace adnet
