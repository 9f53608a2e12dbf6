#pragma once
#include "ads/Lifeline.h"
#include "platform/adnet/MobileAds.h"
#include <cstdint>
#include <memory>
#include <string>

class EngineContext;

// Holds at most one app-open ad of the main network, tells whether it is fresh enough to show
// (loaded less than four hours ago, by the UTC clock), shows it, loads the next one after each
// show, and reports its progress as a step that the loading screen and AdmobOpenAdController read:
//   0 nothing asked yet, 1 show asked, 2 opened, 3 closed, 4 failed to open,
//   99 no showable fresh ad when a show was asked, 999 the last load failed.
// A show asked for with a stale ad or none (the last load failed) loads a new one for next time.
class AppOpenAdManager {
  public:
    // The steps above by name; the numbers are what `state` and the log show.
    enum Step : int32_t {
        NothingAsked = 0,
        ShowAsked = 1,
        Opened = 2,
        Closed = 3,
        OpenFailed = 4,
        NoFreshAd = 99,
        LoadFailed = 999,
    };

    // One per game session (platform/GameSession.h), made on first use.
    explicit AppOpenAdManager(EngineContext& context);

    std::string AD_UNIT_ID;
    std::shared_ptr<adnet::mobile::AppOpenAd> appOpenAd;
    int64_t loadTime = 0; // UTC seconds when appOpenAd finished loading
    int32_t NowShowStep = NothingAsked;
    int32_t loadsUnderWay = 0; // loads asked for and not yet answered

    int32_t IsShowIngAd() const { return NowShowStep; }
    bool IsAdAvailable() const;
    void LoadAd(const std::string& adUnitId);
    void ShowAdIfAvailable();

  private:
    void Subscribe(adnet::mobile::AppOpenAd& ad);
    // A network's answer that comes after this manager went (with its game session) does nothing.
    template <class Handler> auto WhileAlive(Handler handler) const {
        return lifeline_.Guard(std::move(handler));
    }
    EngineContext& context_;
    Lifeline lifeline_;
};
