/*
 * Registers the session records of both ad networks by name, for the state output.
 */
#include "ads/AdmobInfo.h"
#include "ads/VideoAdsInfo.h"
#include "platform/EngineContext.h"
#include "platform/StateWriter.h"

namespace {
const bool registered =
    RegisterRecordState<AdmobInfo>("AdmobInfo") && RegisterRecordState<VideoAdsInfo>("VideoAdsInfo");
} // namespace
