/*
 * Turns locale names into language values and passes window and OS requests to the backend. A
 * request is noted in state_ before the backend is called, so it can be read back even from a
 * backend that does nothing. App-state changes go the other way, from NotifyAppState to the
 * listeners.
 */
#include "platform/Device.h"
#include "platform/Log.h"
#include <algorithm>
#include <cctype>
#include <map>

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

// "zh_TW.UTF-8" becomes "zh-tw", then lang "zh" and rest "tw", which gives ChineseTraditional.
SystemLanguage DeviceSystem::LanguageFromLocale(std::string_view locale) {
    std::string l = Lower(locale.substr(0, locale.find('.'))); // drop ".UTF-8"
    std::replace(l.begin(), l.end(), '_', '-');
    const std::string lang = l.substr(0, l.find('-'));
    const std::string rest = l.size() > lang.size() ? l.substr(lang.size() + 1) : "";
    if (lang == "zh") {
        if (rest.empty()) return SystemLanguage::Chinese;
        // The script is matched as a prefix and the region as a whole, so "hans-hk" is not taken
        // for Hong Kong's traditional script.
        if (rest.rfind("hant", 0) == 0 || rest == "tw" || rest == "hk" || rest == "mo")
            return SystemLanguage::ChineseTraditional;
        if (rest.rfind("hans", 0) == 0 || rest == "cn" || rest == "sg")
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    static const std::map<std::string, SystemLanguage> others = {
        {"en", SystemLanguage::English},  {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
        {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"es", SystemLanguage::Spanish},
    };
    auto it = others.find(lang);
    return it == others.end() ? SystemLanguage::Unknown : it->second;
}

void DeviceSystem::SetResolution(int width, int height, bool fullScreen) {
    state_.width = width;
    state_.height = height;
    state_.backend->SetResolution(width, height, fullScreen);
}
void DeviceSystem::SetSleepTimeout(int timeout) {
    state_.sleepTimeout = timeout;
    state_.backend->SetSleepTimeout(timeout);
}

bool DeviceSystem::OpenURL(const std::string& url) {
    const std::string l = Lower(url);
    if (l.rfind("http://", 0) != 0 && l.rfind("https://", 0) != 0) {
        Log::Error("Device: refused to open a link that is not http or https: " + url);
        return false;
    }
    // The lower-case copy serves only the scheme test; the link goes out as given, since paths can
    // be case-sensitive.
    state_.lastLink = url;
    Log::Info("Device: open link " + url);
    state_.backend->OpenLink(url);
    return true;
}

void DeviceSystem::Quit() {
    state_.quit = true;
    state_.backend->Quit();
}

// Ids count up from 1 and are not reused; RemoveAppStateListener takes the id returned here.
int DeviceSystem::AddAppStateListener(std::function<void(bool)> listener) {
    const int id = state_.nextListener++;
    state_.listeners[id] = std::move(listener);
    return id;
}
void DeviceSystem::NotifyAppState(bool foreground) {
    // A listener removed during the round is still called from the copy, and one added waits for
    // the next notification.
    auto copy = state_.listeners; // a listener may remove itself
    for (auto& [id, fn] : copy)
        fn(foreground);
}
