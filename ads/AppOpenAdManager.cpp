/*
 * Keeps one app-open ad loaded, shows it on request and records the progress in NowShowStep, which
 * IsShowIngAd returns. LoadAd drops the held ad and asks for another; the answer stores the new
 * ad, stamps loadTime and hooks up its events through Subscribe. When a show closes or fails to
 * open, its handler calls LoadAd with the same unit, so the cycle goes on by itself.
 */
#include "ads/AppOpenAdManager.h"
#include "ads/AdSettings.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include "platform/WallClock.h"

using namespace adnet::mobile;

// Only stores a unit id and starts no load, so a show finds no ad until LoadAd has been called and
// answered.
AppOpenAdManager::AppOpenAdManager(EngineContext& context)
    : AD_UNIT_ID(AdSettings::Current().testAppOpen), context_(context) {}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!appOpenAd) return false;
    // Age in fractional hours: 14399 seconds gives just under 4.0 and is still fresh, 14400 gives
    // exactly 4.0 and is stale.
    const double hours = double(context_.utc.UtcSeconds() - loadTime) / 3600.0;
    return hours < 4.0;
}

void AppOpenAdManager::LoadAd(const std::string& adUnitId) {
    Log::Info("Loading the app open ad.00");
    // The old ad goes before the request is made, so IsAdAvailable is false until the new load
    // succeeds.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    Log::Info("Loading the app open ad.01");
    AdRequest request; // plain: no keyword
    AD_UNIT_ID = adUnitId;
    ++loadsUnderWay;
    AppOpenAd::Load(AD_UNIT_ID, ScreenOrientation::Portrait, request,
                    WhileAlive([this](const std::shared_ptr<AppOpenAd>& ad, const LoadAdError* error) {
                        // Counted down before the result is looked at, so a failed load also lets
                        // ShowAdIfAvailable ask again.
                        --loadsUnderWay;
                        if (!ad || error) {
                            NowShowStep = LoadFailed;
                            Log::Error("app open ad failed to load an ad with error : " +
                                       (error ? error->ToString() : std::string()));
                            return;
                        }
                        Log::Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
                        appOpenAd = ad;
                        loadTime = context_.utc.UtcSeconds();
                        Subscribe(*ad);
                    }));
}

void AppOpenAdManager::Subscribe(AppOpenAd& ad) {
    ad.OnAdPaid = [](const AdValue& v) {
        Log::Info("App open ad paid " + std::to_string(v.Value) + " " + v.CurrencyCode + ".");
    };
    ad.OnAdImpressionRecorded = [] { Log::Info("App open ad recorded an impression."); };
    ad.OnAdClicked = [] { Log::Info("App open ad was clicked."); };
    ad.OnAdFullScreenContentOpened = WhileAlive([this] {
        Log::Info("App open ad full screen content opened.");
        NowShowStep = Opened;
    });
    ad.OnAdFullScreenContentClosed = WhileAlive([this] {
        // Set before LoadAd, whose failure may later replace 3 with 999; both are above Opened, so
        // AdmobOpenAdController sees the show as ended either way.
        NowShowStep = Closed;
        Log::Info("App open ad full screen content closed.");
        LoadAd(AD_UNIT_ID);
    });
    ad.OnAdFullScreenContentFailed = WhileAlive([this](const AdError& e) {
        NowShowStep = OpenFailed;
        Log::Error("App open ad failed to open full screen content with error : " + e.ToString());
        LoadAd(AD_UNIT_ID);
    });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (appOpenAd && appOpenAd->CanShowAd() && IsAdAvailable()) {
        // Set before Show(), so a step written by one of the ad's handlers is not overwritten
        // here.
        NowShowStep = ShowAsked;
        Log::Info("Showing app open ad.");
        appOpenAd->Show();
        return;
    }
    Log::Error("App open ad is not ready yet.");
    NowShowStep = NoFreshAd;
    // Nothing else replaces a stale ad or a failed load: without this, one night in the
    // background ends app-open ads for the run.
    const bool staleOrNone = !appOpenAd || !IsAdAvailable();
    // A fresh ad that CanShowAd() refuses is kept. With an ad five hours old the step becomes 99
    // and a load starts, unless one is already under way.
    if (staleOrNone && loadsUnderWay == 0) LoadAd(AD_UNIT_ID);
}

namespace {
const bool registered = [] {
    StateRegistry::Add([](EngineContext& context, StateWriter& w) {
        // Reading the state must not make the instance: it comes on first use by the game.
        const AppOpenAdManager* m = context.session.Find<AppOpenAdManager>();
        const bool made = m != nullptr;
        w.Begin("AppOpenAdManager");
        w.Int("IsShowIngAd", made ? m->IsShowIngAd() : AppOpenAdManager::NothingAsked);
        w.Int("NowShowStep", made ? m->NowShowStep : AppOpenAdManager::NothingAsked);
        w.Bool("appOpenAd", made && m->appOpenAd != nullptr);
        w.Bool("IsAdAvailable", made && m->IsAdAvailable());
        w.Str("AD_UNIT_ID", made ? m->AD_UNIT_ID : AdSettings::Current().testAppOpen);
        w.Int("loadTime", made ? m->loadTime : 0);
        w.Int("loadsUnderWay", made ? m->loadsUnderWay : 0);
    });
    return true;
}();
} // namespace
