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
// Polls the same session flags the screens use and repaints them as text every Update. The buttons
// made in BuildPanel write commands or start ads, and the results come back through the flags, not
// through return values. A reward result taken here is cleared, so another component that polls
// the flag later will not find it.
class AdTestPanel : public Component {
  public:
    // Set by BuildPanel after the component exists, hence the null test in Update.
    Text* Txt_Status = nullptr;
    int32_t rewards = 0;

    void Update() override {
        // Take rewards as the granting screens do: clear the result, count one reward.
        if (Session<VideoAdsInfo>().Ads_Flow == "ShowAds_OK") {
            // Clearing the flag is what makes one result count once; left in place, it would be
            // granted again on the next Update.
            Session<VideoAdsInfo>().Ads_Flow = "";
            Grant("second network");
        }
        // A separate test, not an else, so results from both networks in the same frame count as
        // two rewards.
        if (Session<AdmobInfo>().IsVideoShowed == "Show_Ok") {
            Session<AdmobInfo>().IsVideoShowed = "";
            Grant("main network");
        }
        // Runs after both tests above, so the text shows the flags as they stand once rewards have
        // been taken.
        if (Txt_Status) Txt_Status->SetText(Status());
    }

    void SecondInterstitial() {
        // The second network is tested here because ShowInterstitial does not test it. The main
        // interstitial button skips this: AdmobController answers a "Show" it cannot carry out
        // with "Failed" in IsAdInterstitial_Close.
        if (AdChoice::SecondInterstitialReady(Records()))
            AdChoice::ShowInterstitial(Records(), AdChoice::Network::Second);
        else
            Log::Info("AdTestPanel: the second network's interstitial is not ready");
    }
    void SecondRewarded() {
        if (AdChoice::SecondRewardedReady(Records()))
            AdChoice::ShowRewarded(Records(), AdChoice::Network::Second);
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

    std::string Status() const {
        // The app-open manager is asked for its state only if Find returns one; otherwise the text
        // reports NothingAsked and "no".
        const bool made = Records().Find<AppOpenAdManager>() != nullptr;
        // Quotes make an empty flag visible as "" instead of a gap.
        auto q = [](const std::string& s) { return "\"" + s + "\""; };
        return "Interstitial " + q(Session<AdmobInfo>().IsAdInterstitial) + "  Close " +
               q(Session<AdmobInfo>().IsAdInterstitial_Close) + "\nVideo " +
               q(Session<AdmobInfo>().IsVideoLoaded) + "  Showed " + q(Session<AdmobInfo>().IsVideoShowed) +
               "  Banner " + q(Session<AdmobInfo>().BannerCmd) + "\nAds_Flow " +
               q(Session<VideoAdsInfo>().Ads_Flow) + "  IsReady " +
               (AdChoice::SecondInterstitialReady(Records()) ? "yes" : "no") + "  IsReadyShow " +
               (AdChoice::SecondRewardedReady(Records()) ? "yes" : "no") + "\nApp-open step " +
               std::to_string(made ? Session<AppOpenAdManager>().IsShowIngAd()
                                   : AppOpenAdManager::NothingAsked) +
               "  fresh " + (made && Session<AppOpenAdManager>().IsAdAvailable() ? "yes" : "no");
    }
};

// Builds the tree and hands its ownership to the caller. The button handlers capture the panel
// component by reference, which works because the buttons belong to the same root object as the
// component.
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
         [&panel] { AdChoice::ShowInterstitial(panel.Records(), AdChoice::Network::Main); }},
        {"BTN_MainRewarded", "Main rewarded", ButtonKind::Gold,
         [&panel] { AdChoice::ShowRewarded(panel.Records(), AdChoice::Network::Main); }},
        {"BTN_SecondInterstitial", "Second interstitial", ButtonKind::Green,
         [&panel] { panel.SecondInterstitial(); }},
        {"BTN_SecondRewarded", "Second rewarded", ButtonKind::Green, [&panel] { panel.SecondRewarded(); }},
        {"BTN_AppOpen", "App-open ad", ButtonKind::Blue,
         [&panel] { panel.Session<AppOpenAdManager>().ShowAdIfAvailable(); }},
        {"BTN_BannerLoad", "Banner: load", ButtonKind::Blue,
         [&panel] { panel.Session<AdmobInfo>().BannerCmd = "Load"; }},
        {"BTN_BannerHide", "Banner: hide", ButtonKind::Blue,
         [&panel] { panel.Session<AdmobInfo>().BannerCmd = "Hide"; }},
        {"BTN_BannerShow", "Banner: show", ButtonKind::Blue,
         [&panel] { panel.Session<AdmobInfo>().BannerCmd = "Show"; }},
    };
    float y = -400;
    // Lays the buttons out in two columns, even indexes on the left. The step in y runs after ++i,
    // so y moves down only when the new index is even: entries 0 and 1 sit at -400, 2 and 3 at
    // -296, and the last pair, 6 and 7, at -88.
    for (size_t i = 0; i < std::size(entries); ++i, y += i % 2 == 0 ? 104 : 0) {
        const float x = i % 2 == 0 ? -170 : 170;
        style::MakeButton(*root, entries[i].name, entries[i].label, entries[i].kind, x, y, 320, 88,
                          entries[i].onClick);
    }
    panel.Txt_Status =
        &style::MakeLabel(*root, "Txt_Status", "", style::SmallSize, style::Cream, 0, 150, 680, 200);
    // A raw pointer, because `root` is moved out on return while the object keeps its address. The
    // Close handler needs that address later.
    GameObject* self = root.get();
    style::MakeButton(*root, "BTN_Close", "Close", ButtonKind::Red, 0, 340, 260, 88,
                      [self] { Destroy(self); });
    return root;
}

// The constant exists for its initialiser, which registers the prefab at program start so that the
// `ads-test-panel` command can create it by name.
const bool registered = [] {
    Resources::RegisterPrefab("AdTestPanel", BuildPanel);
    return true;
}();
} // namespace
