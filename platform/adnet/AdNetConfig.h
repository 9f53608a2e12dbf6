#pragma once
#include <string>
#include <string_view>

// How the stand-in ad networks answer, per network and ad kind. Changed at any moment by the
// `ads` script command, `--ads` and the ad settings file, so a test can make the networks give
// every answer a real one can: no fill, slow fill, load and show failures, shows that never end.
namespace adnet {

enum class Network { Main, Second };
enum class AdKind { Init, Banner, Interstitial, Rewarded, AppOpen };

// How a show goes. Unknown: the second network ends the show with neither "skipped" nor
// "completed" (what a real one reports when it loses track of a show).
enum class ShowOutcome { Ok, Fail, Hang, Unknown };

struct Behaviour {
    double fill = 1.0;       // chance that a request fills: 1 always, 0 never
    double delay = 1.0;      // seconds from a request (or initialisation) to its answer
    double length = 5.0;     // seconds a full-screen ad runs
    double closeAfter = 5.0; // seconds until its close (or skip) control appears
    bool loadFails = false;  // every request is answered with a load error
    ShowOutcome show = ShowOutcome::Ok;
    bool initFails = false; // AdKind::Init only
};

// The behaviour in force; requests and shows read it when they start.
Behaviour& BehaviourOf(Network network, AdKind kind);

// Applies one "NETWORK.KIND.PROPERTY=VALUE" (or "NETWORK.init=ok|fail") setting. Returns "" or
// what is wrong with it; a wrong setting changes nothing.
std::string Configure(std::string_view setting);
// True for keys of this module ("main." or "second."), so a settings reader can route them.
bool IsNetworkSetting(std::string_view setting);

// Whether a request fills; a chance between 0 and 1 draws on the cosmetic random stream.
bool DrawFill(const Behaviour& behaviour);

const char* NetworkName(Network network);
const char* KindName(AdKind kind);

// Back to the play defaults (tests).
void ResetBehaviour();

} // namespace adnet
