#include "shell/Cs_Loading.h"
#include "ads/AdChoice.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/AppOpenAdManager.h"
#include "ads/VideoAdsClient.h"
#include "ads/VideoAdsInfo.h"
#include "platform/Device.h"
#include "platform/EngineContext.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "shell/LeftGames.h"
#include "state/GsData.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"

void Cs_Loading::Start() {
    Tcnt = 0;
    Pa = "ad_01";
    Device().SetResolution(720, 1280, true);
    Device().SetSleepTimeout(DeviceSystem::NeverSleep);
    // A game the app was closed in is paid into the stored credit first, so the credit read
    // next is the one the game would have ended with.
    Session<LeftGames>().Finish(Context());
    LoadCredit();
    Session<GsData>().LoadTickets(Prefs());
    Session<GsData>().LanguageMode = GsData::LanguageModeFor(int(Device().systemLanguage()));
    NowTimer = Now();
}

void Cs_Loading::LoadCredit() {
    if (Prefs().HasKey(store_keys::Credit)) {
        // A damaged credit text reads as the current credit (GetLong logs it) and is written
        // back as such; a credit of 999 or less starts again at 10000.
        const auto stored = MyTools::ReadLong(Prefs(), store_keys::Credit);
        const bool readable = stored.has_value();
        Session<GsData>().MyCoins =
            readable ? *stored : MyTools::GetLong(Prefs(), store_keys::Credit, Session<GsData>().MyCoins);
        const bool tooLow = Session<GsData>().MyCoins <= 999;
        if (tooLow) Session<GsData>().MyCoins = 10000;
        if (tooLow || !readable) {
            MyTools::SetLong(Prefs(), store_keys::Credit, Session<GsData>().MyCoins);
            Prefs().Save();
        }
    } else {
        MyTools::SetLong(Prefs(), store_keys::Credit, Session<GsData>().MyCoins);
        Prefs().Save();
    }
}

void Cs_Loading::Update() {
    Blink();
    AdWaitStep();
}

void Cs_Loading::Blink() {
    if (Now() > NowTimer + 0.29) {
        Isshow = !Isshow;
        if (Txt_Load) Txt_Load->gameObject->SetActive(Isshow);
        NowTimer = Now();
        ++Tcnt;
    }
}

const FlowTable<Cs_Loading>& Cs_Loading::Flow() {
    static constexpr FlowStep<Cs_Loading> steps[] = {
        {"ad_01", &Cs_Loading::Step_Ad01},
        {"ad_02", &Cs_Loading::Step_Ad02},
        {"ad_03", &Cs_Loading::Step_Ad03},
        {"ad_04"}, // handed over
    };
    static constexpr FlowTable<Cs_Loading> flow{"Loading: ", steps};
    return flow;
}

// The opening ad: the app-open ad whenever it is ready in the first 16 blinks, else the second
// network's interstitial, each waited for at most until the 101st blink. The loading screen
// sets its state by name, without a log line (it never had one).
void Cs_Loading::AdWaitStep() {
    if (!handedOver_) Flow().Run(*this, Pa);
}

void Cs_Loading::Step_Ad01() {
    AppOpenAdManager& appOpen = Session<AppOpenAdManager>();
    if (appOpen.IsAdAvailable()) {
        appOpen.ShowAdIfAvailable();
        Pa = "ad_02";
    } else if (Tcnt < 16) {
        // keep waiting for an app-open ad
    } else if (Session<AdsShared>().MyVideoAds && Session<AdsShared>().MyVideoAds->IsReady()) {
        // An interstitial goes with the interstitial unit's readiness.
        AdChoice::ShowInterstitial(Records(), AdChoice::Network::Second);
        Pa = "ad_03";
    } else {
        HandOver();
    }
}

void Cs_Loading::Step_Ad02() {
    if (!(Session<AppOpenAdManager>().IsShowIngAd() <= AppOpenAdManager::Opened && Tcnt <= 100)) HandOver();
}

void Cs_Loading::Step_Ad03() {
    const std::string& flow = Session<VideoAdsInfo>().Ads_Flow;
    // An interstitial that cannot be shown ends the wait at once, as on the slot machine.
    const bool failed = flow == "Video_ShowAds_Failed";
    if (flow == "Video_ShowAds_OK" || flow == "Video_ShowAds_Skipped" || failed || Tcnt > 100) {
        if (failed) Log::Info("Loading: the opening interstitial failed to show");
        Pa = "ad_04";
        Session<VideoAdsInfo>().Ads_Flow = "";
        Session<AdmobInfo>().IsAdInterstitial_Close = "";
        HandOver();
    }
}

void Cs_Loading::HandOver() {
    handedOver_ = true;
    Session<AdmobInfo>().BannerCmd = "Load";
    if (!Resources::HasPrefab("Prefabs/GameLobby")) {
        Log::Info("Loading: no lobby in this build yet; staying on the loading screen");
        return;
    }
    Instantiate("Prefabs/GameLobby");
    Destroy(gameObject);
}

void Cs_Loading::WriteState(StateWriter& w) const {
    w.Begin("Cs_Loading");
    w.Str("Pa", Pa.name());
    w.Int("Tcnt", Tcnt);
    w.Bool("Isshow", Isshow);
    w.Real("NowTimer", NowTimer);
}
