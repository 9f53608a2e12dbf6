#include "platform/adnet/AdNet.h"
#include "platform/adnet/AdEvents.h"
#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/AdScreens.h"
#include "platform/adnet/AdService.h"
#include "platform/adnet/MobileAds.h"

namespace adnet {
void ResetAll() {
    DropPendingEvents();
    ResetScreens();
    ResetBehaviour();
    mobile::Reset();
    service::Reset();
}
} // namespace adnet
