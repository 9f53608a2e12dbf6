#pragma once
// The stand-in networks' state for one run: the behaviour in force, the main network, the ad
// service and the ad on screen. Whoever starts an engine gives it one (EngineServices); the
// networks reach it through the running engine.
#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/MobileAds.h"
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class GameObject;

namespace adnet {

namespace mobile {
struct NetState {
    bool initialized = false;
    bool pauseOnBackground = false;
    std::vector<RequestRecord> requests;
    uint64_t nextResponse = 1;
    int nextHandler = 1;
    std::map<int, std::function<void(AppState)>> appStateHandlers;
};
} // namespace mobile

namespace service {
struct ServiceState {
    bool initialized = false;
    bool testMode = false;
    std::set<std::string> loaded;    // placements holding an ad that has not been shown
    std::set<const void*> forgotten; // listeners that went away
    int bannerHides = 0;
};
} // namespace service

struct ScreenState {
    bool presenting = false; // from PresentFullScreen until its overlay has gone
    GameObject* root = nullptr;
};

struct BehaviourTable {
    static constexpr int kNetworks = 2, kKinds = 5;
    Behaviour of[kNetworks][kKinds];
    BehaviourTable() { Reset(); }
    void Reset(); // the play defaults
};

struct Networks {
    BehaviourTable behaviour;
    mobile::NetState main;
    service::ServiceState service;
    ScreenState screens;
};

// The running engine's networks.
Networks& Nets();

} // namespace adnet
