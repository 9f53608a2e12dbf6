// The ad components of the start-up scene: they live for the whole run, built before the
// loading screen so the second network's controller exists before the loading screen asks.
#include "ads/AdmobController.h"
#include "ads/AdmobOpenAdController.h"
#include "ads/Ads.h"
#include "platform/Resources.h"
#include "platform/ScriptCommands.h"

namespace {
std::unique_ptr<GameObject> BuildAdsRoot() {
    auto root = std::make_unique<GameObject>("AdsRoot");
    root->AddComponent<AdmobController>();
    root->AddComponent<AdmobOpenAdController>();
    root->AddComponent<Ads>();
    return root;
}

const bool registered = [] {
    Resources::RegisterPrefab("AdsRoot", BuildAdsRoot);
    StartupScene::Register(0, "AdsRoot");
    return true;
}();
} // namespace
