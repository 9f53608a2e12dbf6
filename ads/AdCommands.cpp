// Script commands for driving the ads from headless scripts and the command line:
//   ads KEY=VALUE ...        network behaviour ("main.rewarded.fill=never") or ad settings
//                            ("AdmobController.IsTestMode=true"); settings-file=PATH reads a file
//   app background|foreground  the app-state notification a phone sends
//   clock-utc +HOURS         moves the UTC clock (+3.5, -1, +3:59 for hours and minutes)
//   ads-test-panel           opens the developer panel that requests and shows every ad kind
#include "ads/AdSettings.h"
#include "platform/DecimalText.h"
#include "platform/Device.h"
#include "platform/EngineContext.h"
#include "platform/Resources.h"
#include "platform/ScriptCommands.h"
#include "platform/WallClock.h"
#include <charconv>
#include <cmath>

namespace {
std::string AdsCommand(EngineContext&, const std::vector<std::string>& args) {
    if (args.empty()) return "usage: ads KEY=VALUE ... (or settings-file=PATH)";
    for (const std::string& a : args) {
        const std::string fileKey = "settings-file=";
        auto e =
            a.rfind(fileKey, 0) == 0 ? AdSettings::ApplyFile(a.substr(fileKey.size())) : AdSettings::Apply(a);
        if (!e.empty()) return e;
    }
    return "";
}

std::string AppCommand(EngineContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "background" && args[0] != "foreground"))
        return "usage: app background|foreground";
    context.device.NotifyAppState(args[0] == "foreground");
    return "";
}

// "+H", "-H.H" or "+H:MM" -> seconds.
bool ParseHours(const std::string& text, int64_t& seconds) {
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return false;
    const double sign = text[0] == '-' ? -1 : 1;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    double hours = 0;
    auto [p, ec] = DecimalFromChars(begin, end, hours);
    if (ec != std::errc() || !std::isfinite(hours) || hours < 0 || hours > 1e6) return false;
    double minutes = 0;
    if (p != end) {
        if (*p != ':' || hours != std::floor(hours)) return false;
        auto [q, ec2] = DecimalFromChars(p + 1, end, minutes);
        if (ec2 != std::errc() || q != end || minutes < 0 || minutes >= 60) return false;
    }
    seconds = std::llround(sign * (hours * 3600 + minutes * 60));
    return true;
}

std::string ClockCommand(EngineContext& context, const std::vector<std::string>& args) {
    int64_t seconds = 0;
    if (args.size() != 1 || !ParseHours(args[0], seconds)) return "usage: clock-utc +HOURS (+4, -0.5, +3:59)";
    context.utc.Advance(seconds);
    return "";
}

std::string PanelCommand(EngineContext&, const std::vector<std::string>& args) {
    if (!args.empty()) return "usage: ads-test-panel";
    return Instantiate("AdTestPanel") ? "" : "no ad test panel in this build";
}

const bool registered = [] {
    ScriptCommands::Register("ads", AdsCommand, "ads KEY=VALUE ... (or settings-file=PATH)");
    ScriptCommands::Register("app", AppCommand, "app background|foreground");
    ScriptCommands::Register("clock-utc", ClockCommand, "clock-utc +HOURS (+4, -0.5, +3:59)");
    ScriptCommands::Register("ads-test-panel", PanelCommand, "ads-test-panel");
    return true;
}();
} // namespace
