#pragma once
// Inside the simulated main network: what its banner and full-screen ads share.
#include "platform/adnet/MobileAds.h"
#include <optional>

namespace adnet::mobile::sim {

// Records the request and decides its answer now, from the behaviour in force: the load
// error, or none when the request fills.
std::optional<LoadAdError> Answer(AdKind kind, const std::string& adUnitId, const AdRequest& request);
ResponseInfo NewResponse(const std::string& adUnitId);
bool IsTestUnit(const std::string& adUnitId);

} // namespace adnet::mobile::sim
