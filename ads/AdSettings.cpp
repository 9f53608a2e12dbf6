/*
 * Keeps one shared set of ad settings and changes it from KEY=VALUE text. Apply takes a single
 * setting: it passes those the network layer recognises to adnet::Configure and looks up the rest
 * among string fields and two switches. ApplyFile tidies each line of a file and feeds it to
 * Apply, so both ways in accept the same keys. Errors travel back as text, and an empty string
 * means success.
 */
#include "ads/AdSettings.h"
#include "platform/TextLines.h"
#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/MobileAds.h"
#include <fstream>

namespace {
// Returns a view into the caller's text, not a copy, so that text must outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Leaves `out` untouched unless v is one of the four spellings, which lets Apply pass the live
// switch itself. Case matters: "True" is refused.
bool ParseBool(std::string_view v, bool& out) {
    if (v == "true" || v == "1") return out = true, true;
    if (v == "false" || v == "0") return out = false, true;
    return false;
}
} // namespace

AdSettings::AdSettings()
    : testInterstitial(adnet::mobile::TestUnitIds::Interstitial),
      testBanner(adnet::mobile::TestUnitIds::Banner), testRewardedVideo(adnet::mobile::TestUnitIds::Rewarded),
      testAppOpen(adnet::mobile::TestUnitIds::AppOpen) {}

AdSettings& AdSettings::Current() {
    static AdSettings s;
    return s;
}

void AdSettings::Reset() {
    // Assigns into the existing object, so references obtained from Current stay valid and see the
    // defaults. Settings handed to adnet::Configure are not part of it.
    Current() = AdSettings{};
}

std::string AdSettings::Apply(std::string_view setting) {
    if (adnet::IsNetworkSetting(setting)) return adnet::Configure(setting);
    // Splits at the first '=', so a value may contain more of them: "K=a=b" gives key "K" and
    // value "a=b".
    const size_t eq = setting.find('=');
    if (eq == std::string_view::npos) return "expected KEY=VALUE";
    const std::string_view key = setting.substr(0, eq);
    const std::string value(setting.substr(eq + 1)); // unit ids keep their blanks: the controller trims
    AdSettings& s = Current();
    // Ties a key to the string field it sets through a pointer to member, so a new text setting
    // needs a field and a row in the table.
    struct Text {
        const char* key;
        std::string AdSettings::*field;
    };
    static const Text texts[] = {
        {"AdmobController.androidInterstitial", &AdSettings::androidInterstitial},
        {"AdmobController.androidBanner", &AdSettings::androidBanner},
        {"AdmobController.androidRewardedVideo", &AdSettings::androidRewardedVideo},
        {"AdmobController.android_OpenAds", &AdSettings::android_OpenAds},
        {"AdmobController.testInterstitial", &AdSettings::testInterstitial},
        {"AdmobController.testBanner", &AdSettings::testBanner},
        {"AdmobController.testRewardedVideo", &AdSettings::testRewardedVideo},
        {"AdmobController.keyword", &AdSettings::keyword},
        {"AppOpenAdManager.AD_UNIT_ID", &AdSettings::testAppOpen},
        {"VideoAdsClient.gameId", &AdSettings::gameId},
        {"VideoAdsClient.I_androidAdUnitId", &AdSettings::I_androidAdUnitId},
        {"VideoAdsClient.R_androidAdUnitId", &AdSettings::R_androidAdUnitId},
    };
    // The comma stores the value first and then returns "" for success.
    for (const Text& t : texts)
        if (key == t.key) return s.*t.field = value, "";
    bool* flag = key == "AdmobController.IsTestMode" ? &s.IsTestMode
                 : key == "VideoAdsClient._testMode" ? &s._testMode
                                                     : nullptr;
    if (flag) return ParseBool(value, *flag) ? "" : std::string(key) + " takes true or false";
    return "unknown ad setting \"" + std::string(key) + "\"";
}

std::string AdSettings::ApplyFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return "cannot read the ad settings file " + path;
    std::string line;
    int number = 0;
    // Captures `number` by reference, so a message names the line being read when it is made, in
    // the form "path:3: reason".
    auto atLine = [&](const std::string& why) { return path + ":" + std::to_string(number) + ": " + why; };
    for (number = 1;; ++number) {
        const TextLines::Read read = TextLines::Next(in, line);
        if (read == TextLines::Read::End) break;
        if (read == TextLines::Read::TooLong) return atLine(TextLines::TooLongError());
        const std::string_view s = Trim(line);
        if (s.empty() || s.front() == '#') continue;
        // "KEY = VALUE" reads as "KEY=VALUE" in a file.
        const size_t eq = s.find('=');
        // A line without '=' goes to Apply whole, which then words the error. Blanks around the
        // value are dropped here, although Apply keeps those it is given.
        const std::string setting = eq == std::string_view::npos ? std::string(s)
                                                                 : std::string(Trim(s.substr(0, eq))) + "=" +
                                                                       std::string(Trim(s.substr(eq + 1)));
        // Settings from the lines before a wrong one stay applied; nothing is rolled back.
        if (auto e = Apply(setting); !e.empty()) return atLine(e);
    }
    return "";
}
