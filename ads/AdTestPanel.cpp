// A developer panel over whatever screen is open: asks each network for each ad kind, commands
// the banner, and takes rewards the way a screen does, with the flags on show. Opened by the
// `ads-test-panel` script command.
#include "ads/AdChoice.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/AppOpenAdManager.h"
#include "ads/VideoAdsClient.h"
#include "ads/VideoAdsInfo.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StateWriter.h"
#include "ui/Style.h"
#include <iterator>

namespace {
class AdTestPanel : public Component {
  public:
    Text* Txt_Status = nullptr;
    int32_t rewards = 0;

    void Update() override {
        // Take rewards as the granting screens do: clear the result, count one reward.
        if (VideoAdsInfo::Ads_Flow == "ShowAds_OK") {
            VideoAdsInfo::Ads_Flow = "";
            Grant("second network");
        }
        if (AdmobInfo::IsVideoShowed == "Show_Ok") {
            AdmobInfo::IsVideoShowed = "";
            Grant("main network");
        }
        if (Txt_Status) Txt_Status->SetText(Status());
    }

    static void SecondInterstitial() {
        if (AdChoice::SecondInterstitialReady())
            AdChoice::ShowInterstitial(AdChoice::Network::Second);
        else
            Log::Info("AdTestPanel: the second network's interstitial is not ready");
    }
    static void SecondRewarded() {
        if (AdChoice::SecondRewardedReady())
            AdChoice::ShowRewarded(AdChoice::Network::Second);
        else
            Log::Info("AdTestPanel: the second network's rewarded video is not ready");
    }

    const char* StateName() const override { return "AdTestPanel"; }
    void WriteState(StateWriter& w) const override {
        w.Begin("AdTestPanel");
        w.Int("rewards", rewards);
    }

  private:
    void Grant(const char* from) {
        ++rewards;
        Log::Info(std::string("AdTestPanel: reward from the ") + from);
    }

    static std::string Status() {
        const bool made = AppOpenAdManager::Exists();
        auto q = [](const std::string& s) { return "\"" + s + "\""; };
        return "Interstitial " + q(AdmobInfo::IsAdInterstitial) + "  Close " +
               q(AdmobInfo::IsAdInterstitial_Close) + "\nVideo " + q(AdmobInfo::IsVideoLoaded) + "  Showed " +
               q(AdmobInfo::IsVideoShowed) + "  Banner " + q(AdmobInfo::BannerCmd) + "\nAds_Flow " +
               q(VideoAdsInfo::Ads_Flow) + "  IsReady " +
               (AdChoice::SecondInterstitialReady() ? "yes" : "no") + "  IsReadyShow " +
               (AdChoice::SecondRewardedReady() ? "yes" : "no") + "\nApp-open step " +
               std::to_string(made ? AppOpenAdManager::Instance().IsShowIngAd() : 0) + "  fresh " +
               (made && AppOpenAdManager::Instance().IsAdAvailable() ? "yes" : "no");
    }
};

std::unique_ptr<GameObject> BuildPanel() {
    using namespace layout;
    using style::ButtonKind;
    auto root = Screen("AdTestPanel");
    root->layer = 100;
    AddFill(*root, style::Dim).raycastTarget = true;
    auto& panel = root->AddComponent<AdTestPanel>();
    style::MakeLabel(*root, "Txt_Title", "Ad test panel", style::TitleSize, style::Gold, 0, -520, 680, 80);

    struct Entry {
        const char* name;
        const char* label;
        ButtonKind kind;
        std::function<void()> onClick;
    };
    const Entry entries[] = {
        {"BTN_MainInterstitial", "Main interstitial", ButtonKind::Gold,
         [] { AdChoice::ShowInterstitial(AdChoice::Network::Main); }},
        {"BTN_MainRewarded", "Main rewarded", ButtonKind::Gold,
         [] { AdChoice::ShowRewarded(AdChoice::Network::Main); }},
        {"BTN_SecondInterstitial", "Second interstitial", ButtonKind::Green, AdTestPanel::SecondInterstitial},
        {"BTN_SecondRewarded", "Second rewarded", ButtonKind::Green, AdTestPanel::SecondRewarded},
        {"BTN_AppOpen", "App-open ad", ButtonKind::Blue,
         [] { AppOpenAdManager::Instance().ShowAdIfAvailable(); }},
        {"BTN_BannerLoad", "Banner: load", ButtonKind::Blue, [] { AdmobInfo::BannerCmd = "Load"; }},
        {"BTN_BannerHide", "Banner: hide", ButtonKind::Blue, [] { AdmobInfo::BannerCmd = "Hide"; }},
        {"BTN_BannerShow", "Banner: show", ButtonKind::Blue, [] { AdmobInfo::BannerCmd = "Show"; }},
    };
    float y = -400;
    for (size_t i = 0; i < std::size(entries); ++i, y += i % 2 == 0 ? 104 : 0) {
        const float x = i % 2 == 0 ? -170 : 170;
        style::MakeButton(*root, entries[i].name, entries[i].label, entries[i].kind, x, y, 320, 88,
                          entries[i].onClick);
    }
    panel.Txt_Status =
        &style::MakeLabel(*root, "Txt_Status", "", style::SmallSize, style::Cream, 0, 150, 680, 200);
    GameObject* self = root.get();
    style::MakeButton(*root, "BTN_Close", "Close", ButtonKind::Red, 0, 340, 260, 88,
                      [self] { Destroy(self); });
    return root;
}

const bool registered = [] {
    Resources::RegisterPrefab("AdTestPanel", BuildPanel);
    return true;
}();
} // namespace
