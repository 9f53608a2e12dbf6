#include "platform/Device.h"
#include "platform/Log.h"
#include <algorithm>
#include <cctype>
#include <map>

namespace {
struct DeviceState {
    SystemLanguage language = SystemLanguage::English;
    int sleepTimeout = -2;  // the OS default until the game asks
    int width = 0, height = 0;
    bool quit = false;
    std::string lastLink;
    IDeviceBackend* backend = nullptr;
    int nextListener = 1;
    std::map<int, std::function<void(bool)>> listeners;
};
DeviceState& S() {
    static DeviceState s;
    return s;
}
std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

SystemLanguage Device::systemLanguage() { return S().language; }
void Device::SetSystemLanguage(SystemLanguage language) { S().language = language; }

SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    std::string l = Lower(locale.substr(0, locale.find('.')));  // drop ".UTF-8"
    std::replace(l.begin(), l.end(), '_', '-');
    const std::string lang = l.substr(0, l.find('-'));
    const std::string rest = l.size() > lang.size() ? l.substr(lang.size() + 1) : "";
    if (lang == "zh") {
        if (rest.empty()) return SystemLanguage::Chinese;
        if (rest.rfind("hant", 0) == 0 || rest == "tw" || rest == "hk" || rest == "mo")
            return SystemLanguage::ChineseTraditional;
        if (rest.rfind("hans", 0) == 0 || rest == "cn" || rest == "sg") return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    static const std::map<std::string, SystemLanguage> others = {
        {"en", SystemLanguage::English}, {"fr", SystemLanguage::French},   {"de", SystemLanguage::German},
        {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"es", SystemLanguage::Spanish},
    };
    auto it = others.find(lang);
    return it == others.end() ? SystemLanguage::Unknown : it->second;
}

void Device::SetResolution(int width, int height, bool fullScreen) {
    S().width = width;
    S().height = height;
    if (S().backend) S().backend->SetResolution(width, height, fullScreen);
}
void Device::SetSleepTimeout(int timeout) {
    S().sleepTimeout = timeout;
    if (S().backend) S().backend->SetSleepTimeout(timeout);
}
int Device::sleepTimeout() { return S().sleepTimeout; }

bool Device::OpenURL(const std::string& url) {
    const std::string l = Lower(url);
    if (l.rfind("http://", 0) != 0 && l.rfind("https://", 0) != 0) {
        Log::Error("Device: refused to open a link that is not http or https: " + url);
        return false;
    }
    S().lastLink = url;
    Log::Info("Device: open link " + url);
    if (S().backend) S().backend->OpenLink(url);
    return true;
}

void Device::Quit() {
    S().quit = true;
    if (S().backend) S().backend->Quit();
}
bool Device::quitRequested() { return S().quit; }

int Device::AddAppStateListener(std::function<void(bool)> listener) {
    const int id = S().nextListener++;
    S().listeners[id] = std::move(listener);
    return id;
}
void Device::RemoveAppStateListener(int id) { S().listeners.erase(id); }
void Device::NotifyAppState(bool foreground) {
    auto copy = S().listeners;  // a listener may remove itself
    for (auto& [id, fn] : copy) fn(foreground);
}

void Device::UseBackend(IDeviceBackend* backend) { S().backend = backend; }
int Device::requestedWidth() { return S().width; }
int Device::requestedHeight() { return S().height; }
const std::string& Device::lastOpenedLink() { return S().lastLink; }
