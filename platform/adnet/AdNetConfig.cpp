#include "platform/adnet/AdNetConfig.h"
#include "platform/DecimalText.h"
#include "platform/Engine.h"
#include "platform/adnet/Networks.h"
#include <charconv>
#include <cmath>

namespace adnet {
namespace {
// Declared ahead because Reset, outside the unnamed namespace, calls it before its definition.
Behaviour DefaultFor(AdKind kind);
}

void BehaviourTable::Reset() {
    for (auto& network : of)
        for (int k = 0; k < kKinds; ++k)
            network[k] = DefaultFor(AdKind(k));
}

namespace {
constexpr int kKinds = BehaviourTable::kKinds;

// Play defaults: everything fills about a second after a request; an interstitial runs 5 s
// before it can be closed; a rewarded video runs 10 s and can be skipped (without the reward)
// after 5 s; an app-open ad can be closed after 3 s.
Behaviour DefaultFor(AdKind kind) {
    // What a case does not set keeps the default from Behaviour itself: Init changes only the
    // delay, Banner nothing.
    Behaviour b;
    switch (kind) {
    case AdKind::Init:
        b.delay = 0.2;
        break;
    case AdKind::Banner:
        break;
    case AdKind::Interstitial:
        b.length = 5, b.closeAfter = 5;
        break;
    case AdKind::Rewarded:
        b.length = 10, b.closeAfter = 5;
        break;
    case AdKind::AppOpen:
        b.length = 5, b.closeAfter = 3;
        break;
    }
    return b;
}

BehaviourTable& T() {
    return Nets().behaviour;
}

bool ParseSeconds(std::string_view s, double& out) {
    auto [end, ec] = DecimalFromChars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "5s" is refused: parsing stops before the "s". Callers
    // read `out` only after true.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0 && out <= 86400;
}

bool ParseNetwork(std::string_view s, Network& out) {
    if (s == "main") return out = Network::Main, true;
    if (s == "second") return out = Network::Second, true;
    return false;
}

bool ParseKind(std::string_view s, AdKind& out) {
    // Compares with KindName, so the names read here and those printed in errors stay the same.
    for (int k = 0; k < kKinds; ++k)
        if (s == KindName(AdKind(k))) return out = AdKind(k), true;
    return false;
}

// Which properties mean something for a kind: a banner is never "shown" full-screen.
bool HasProperty(AdKind kind, std::string_view property) {
    // The tests narrow step by step: a delay fits every kind, fill and load every kind but Init,
    // the rest only full-screen ads. An unknown name must end as false, because SetProperty takes
    // whatever it does not recognise for "show".
    if (property == "delay") return true;
    if (kind == AdKind::Init) return false;
    if (property == "fill" || property == "load") return true;
    if (kind == AdKind::Banner) return false;
    return property == "length" || property == "close_after" || property == "show";
}

std::string SetProperty(Network network, Behaviour& b, std::string_view property, std::string_view value) {
    if (property == "fill") {
        // The comma stores the value first and then returns "", the sign of success; the returns
        // below work the same way.
        if (value == "always") return b.fill = 1, "";
        if (value == "never") return b.fill = 0, "";
        double p;
        // ParseSeconds lets through numbers up to 86400, so the upper bound of a probability is
        // tested here: 0.25 is stored, 1.5 goes on to the error.
        if (ParseSeconds(value, p) && p <= 1) return b.fill = p, "";
        return "fill takes always, never or a probability from 0 to 1";
    }
    if (property == "delay" || property == "length" || property == "close_after") {
        double s;
        // Parsed into a local first, so a refused value leaves the behaviour as it was.
        if (!ParseSeconds(value, s)) return std::string(property) + " takes seconds (0 to 86400)";
        (property == "delay" ? b.delay : property == "length" ? b.length : b.closeAfter) = s;
        return "";
    }
    if (property == "load") {
        if (value == "ok" || value == "fail") return b.loadFails = value == "fail", "";
        return "load takes ok or fail";
    }
    // property == "show"
    if (value == "ok") return b.show = ShowOutcome::Ok, "";
    if (value == "fail") return b.show = ShowOutcome::Fail, "";
    if (value == "hang") return b.show = ShowOutcome::Hang, "";
    if (value == "unknown" && network == Network::Second) return b.show = ShowOutcome::Unknown, "";
    return network == Network::Second ? "show takes ok, fail, hang or unknown"
                                      : "show takes ok, fail or hang";
}
} // namespace

Behaviour& BehaviourOf(Network network, AdKind kind) {
    // The enum values serve as indexes. The reference points into the live table, so a write
    // through it changes the setting at once.
    return T().of[int(network)][int(kind)];
}

const char* NetworkName(Network network) {
    return network == Network::Main ? "main" : "second";
}

const char* KindName(AdKind kind) {
    switch (kind) {
    case AdKind::Init:
        return "init";
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    case AdKind::AppOpen:
        return "appopen";
    }
    return "?";
}

bool IsNetworkSetting(std::string_view setting) {
    // A search from position 0 backwards can match only at the start, which makes this a prefix
    // test. The rest of the setting is left to Configure.
    return setting.rfind("main.", 0) == 0 || setting.rfind("second.", 0) == 0;
}

std::string Configure(std::string_view setting) {
    const size_t eq = setting.find('=');
    if (eq == std::string_view::npos) return "expected NETWORK.KIND.PROPERTY=VALUE";
    const std::string_view key = setting.substr(0, eq), value = setting.substr(eq + 1);
    const size_t dot1 = key.find('.');
    // For "main.banner.fill" the dots are at 4 and 11. A key with one dot, like "main.init",
    // leaves dot2 at npos.
    const size_t dot2 = dot1 == std::string_view::npos ? dot1 : key.find('.', dot1 + 1);
    Network network;
    AdKind kind;
    // Without a dot substr takes the whole key, so "main=ok" passes here and is refused by the
    // kind check below. With no second dot the length there is huge, and substr cuts it at the end
    // of the key.
    if (!ParseNetwork(key.substr(0, dot1), network)) return "the network is main or second";
    if (dot1 == std::string_view::npos || !ParseKind(key.substr(dot1 + 1, dot2 - dot1 - 1), kind))
        return "the kind is init, banner, interstitial, rewarded or appopen";
    if (network == Network::Second && (kind == AdKind::Banner || kind == AdKind::AppOpen))
        return std::string("the second network has no ") + KindName(kind) + " ads";
    Behaviour& b = BehaviourOf(network, kind);
    if (dot2 == std::string_view::npos) {
        // Only init has a two-part form, as in "second.init=fail"; its delay still goes the
        // three-part way, as in "main.init.delay=1".
        if (kind != AdKind::Init) return "expected NETWORK.KIND.PROPERTY=VALUE";
        if (value == "ok" || value == "fail") return b.initFails = value == "fail", "";
        return "init takes ok or fail";
    }
    const std::string_view property = key.substr(dot2 + 1);
    if (!HasProperty(kind, property))
        return std::string(KindName(kind)) + " has no property \"" + std::string(property) + "\"";
    return SetProperty(network, b, property, value);
}

bool DrawFill(const Behaviour& b) {
    // Certain outcomes return before the draw and so use no number from the random sequence. In
    // between, a fill of 0.25 succeeds when the number drawn is below 250000.
    if (b.fill >= 1) return true;
    if (b.fill <= 0) return false;
    return RunningContext().cosmetic.Range(0, 1000000) < int32_t(std::lround(b.fill * 1000000));
}

void ResetBehaviour() {
    T().Reset();
}

} // namespace adnet
