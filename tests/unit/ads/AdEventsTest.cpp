// Every answer of the stand-in networks reaches the game at the start of a later frame, never
// inside the call that caused it, even with no delay at all.
#include "platform/adnet/AdEvents.h"
#include "AdsFixture.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/adnet/AdService.h"
#include "platform/adnet/MobileAds.h"
#include "tests/unit/Records.h"

namespace {
using namespace adnet;
// File-wide so that listeners and lambdas without captures can append to it. It outlives a test,
// so each test that reads it clears it first.
std::vector<std::string> gRecord;

// Marks where the frame's updates begin.
struct UpdateMark : Component {
    void Update() override { gRecord.push_back("update"); }
};

// One object answers for all three listener interfaces, so the same pointer serves the initialise,
// load and show cases. Clicks and completed shows leave no entry, because no case waits for them.
struct ServiceListener : service::IInitializationListener, service::ILoadListener, service::IShowListener {
    void OnInitializationComplete() override { gRecord.push_back("init complete"); }
    void OnInitializationFailed(service::InitializationError, const std::string&) override {
        gRecord.push_back("init failed");
    }
    void OnAdLoaded(const std::string&) override { gRecord.push_back("loaded"); }
    void OnAdFailedToLoad(const std::string&, service::LoadError, const std::string&) override {
        gRecord.push_back("load failed");
    }
    void OnShowFailure(const std::string&, service::ShowError, const std::string&) override {
        gRecord.push_back("show failed");
    }
    void OnShowStart(const std::string&) override { gRecord.push_back("show start"); }
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, service::ShowCompletionState) override {}
};

// One request and the single entry its answer must leave in gRecord. A null `prepare` means the
// case needs no extra setup.
struct Case {
    const char* name;
    const char* event;
    std::function<void(AdsFixture&)> prepare; // may step frames
    std::function<void()> call;
};

class Events : public AdsFixture {
  protected:
    ServiceListener listener;
    // The ad and the banner are members because their answers come in a later frame, after the
    // lambda that made the request has returned.
    std::shared_ptr<mobile::InterstitialAd> ad;
    std::shared_ptr<mobile::BannerView> banner;
    int appState = 0;

    // Unsubscribes before the base fixture is torn down. appState holds the latest subscription
    // only, and is still 0 in tests that made none.
    void TearDown() override {
        mobile::AppStateEventNotifier::RemoveAppStateChanged(appState);
        AdsFixture::TearDown();
    }
    // Relies on the load delays being 0, as the caller sets them; with a longer delay two frames
    // would not bring the answer and `ad` would not be filled here.
    void LoadAnInterstitial() {
        mobile::MobileAds::Initialize(nullptr);
        Frames(2);
        mobile::InterstitialAd::Load("app/i", {}, [this](auto loaded, auto) { ad = loaded; });
        Frames(2);
        ASSERT_NE(ad, nullptr);
    }
};

TEST_F(Events, AreHandedOutAtTheStartOfALaterFrame) {
    engine.scene().CreateRoot("Mark").AddComponent<UpdateMark>();
    const Case cases[] = {
        {"main initialise", "init", nullptr,
         [] { mobile::MobileAds::Initialize([](auto&) { gRecord.push_back("init"); }); }},
        {"main load", "load answer", nullptr,
         [] {
             mobile::InterstitialAd::Load("app/i", {}, [](auto, auto) { gRecord.push_back("load answer"); });
         }},
        {"main show that fails", "failed",
         [](AdsFixture&) { ASSERT_EQ(Configure("main.interstitial.show=fail"), ""); },
         [this] {
             ad->OnAdFullScreenContentFailed = [](auto&) { gRecord.push_back("failed"); };
             ad->Show();
         }},
        {"main show that opens", "opened", nullptr,
         [this] {
             ad->OnAdFullScreenContentOpened = [] { gRecord.push_back("opened"); };
             ad->Show();
         }},
        {"banner load", "banner answer", nullptr,
         [this] {
             banner = std::make_shared<mobile::BannerView>("app/b", mobile::AdSize{720, 110},
                                                           mobile::AdPosition::Bottom);
             // Both handlers write the same entry, since the case is about when the answer comes
             // and not which one it is.
             banner->OnBannerAdLoadFailed = [](auto&) { gRecord.push_back("banner answer"); };
             banner->OnBannerAdLoaded = [] { gRecord.push_back("banner answer"); };
             banner->LoadAd({});
         }},
        {"second initialise", "init complete", nullptr,
         [this] { service::Advertisement::Initialize("g", false, &listener); }},
        {"second load", "load failed", nullptr, [this] { service::Advertisement::Load("video", &listener); }},
        {"second show", "show failed", nullptr, [this] { service::Advertisement::Show("video", &listener); }},
        {"app state", "foreground", nullptr, [] { RunningContext().device.NotifyAppState(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts uninitialised, which is why the second network's load and show expect
        // failures. The reset must also undo the third case's show=fail, or the fourth ad would
        // not open, and drop earlier subscriptions, or the last case would record "foreground"
        // several times.
        adnet::ResetAll();
        appState = mobile::AppStateEventNotifier::AddAppStateChanged([](mobile::AppState s) {
            if (s == mobile::AppState::Foreground) gRecord.push_back("foreground");
        });
        for (const char* s : {"main.init.delay=0", "main.interstitial.delay=0", "main.banner.delay=0",
                              "second.init.delay=0", "second.interstitial.delay=0"})
            ASSERT_EQ(Configure(s), "");
        // rfind with position 0 tests for the prefix. The load comes before `prepare`, so
        // show=fail meets an ad that is already loaded.
        if (std::string(c.name).rfind("main show", 0) == 0) LoadAnInterstitial();
        if (c.prepare) c.prepare(*this);
        // Drops the "update" entries of the frames stepped during setup.
        gRecord.clear();
        c.call();
        EXPECT_TRUE(gRecord.empty()) << "answered inside the call";
        Frame();
        // Exact equality proves three things at once: the answer came in this frame, it came once,
        // and it came before the components' updates.
        EXPECT_EQ(gRecord, (std::vector<std::string>{c.event, "update"}));
        Frames(2); // let an opened ad settle before the next case
        engine.scene().DestroyAll();
        // DestroyAll took the mark along with the rest, so the next case needs a new one; a mark
        // left over as well would record "update" twice.
        engine.scene().CreateRoot("Mark").AddComponent<UpdateMark>();
    }
}

TEST_F(Events, WaitForTheirDelayAndKeepTheOrderTheyWereRaisedIn) {
    gRecord.clear();
    Frame();
    // Raised first but due last: the order of raising counts only among events whose delay has
    // passed.
    Deliver([] { gRecord.push_back("late"); }, 0.5);
    Deliver([] { gRecord.push_back("first"); });
    Deliver([] { gRecord.push_back("second"); });
    Frame();
    EXPECT_EQ(gRecord, (std::vector<std::string>{"first", "second"}));
    // This and the frame before it stay short of the 0.5 s delay; the 0.1 s that follows goes past
    // it.
    Seconds(0.45);
    EXPECT_EQ(gRecord.size(), 2u);
    Seconds(0.1);
    EXPECT_EQ(gRecord.back(), "late");
    EXPECT_EQ(PendingEvents(), 0u);
}

// The one-frame wait also applies to an event raised by a handler, so a handler that raises
// another each time can't keep a single frame busy for ever.
TEST_F(Events, RaisedWhileHandingOutWaitForTheNextFrame) {
    gRecord.clear();
    Frame();
    Deliver([] {
        gRecord.push_back("outer");
        Deliver([] { gRecord.push_back("inner"); });
    });
    Frame();
    EXPECT_EQ(gRecord, std::vector<std::string>{"outer"});
    Frame();
    EXPECT_EQ(gRecord, (std::vector<std::string>{"outer", "inner"}));
}
} // namespace

namespace {
// Tests build one engine after another; an event raised under a new engine must not wait on a
// pump that went with the old one, nor on the old engine's clock.
TEST(EventsAcrossEngines, ReachANewEngineInItsFirstFrame) {
    adnet::ResetAll();
    // With both engines in one buffer, state remembered by engine address would take the new
    // engine for the old one on each round, not just when the allocator happens to reuse memory.
    alignas(Engine) unsigned char place[sizeof(Engine)]; // each engine at the same address
    HeadlessServices services;
    int fresh = 0;
    for (int round = 0; round < 3; ++round) {
        Engine* engine = new (place) Engine(services.Services());
        // 600 steps of 1/60 s put the old clock at 10 s. An event timed by that clock could not
        // fall due in the next engine's first step.
        for (int i = 0; i < 600; ++i)
            engine->Step(1.0 / 60); // 10 s on this engine's clock
        Deliver([] {});             // its pump goes with the engine
        // Placement new has no matching delete here, so the destructor is called by hand before
        // the buffer is used again.
        engine->~Engine();
        Engine* next = new (place) Engine(services.Services());
        Deliver([&] { ++fresh; });
        next->Step(1.0 / 60);
        EXPECT_EQ(fresh, round + 1);
        next->~Engine();
    }
    adnet::ResetAll();
}
} // namespace
