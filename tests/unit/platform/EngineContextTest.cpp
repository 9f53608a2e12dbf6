/*
 * Starts engines on headless services and checks what ties game code to one engine: the services a
 * start requires, the context a component reaches, the seeded draws, the timing of queued events,
 * and what becomes of answers and handlers when an engine goes. The tests move time with Step, so
 * due times can be worked out by hand. The lifetime tests run two engines one after the other on
 * the same services, or one inside the other, to show that pending work and the running context
 * follow the engine.
 */
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/adnet/AdEvents.h"
#include "platform/adnet/MobileAds.h"
#include "tests/unit/Records.h"
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Outlives each test, so the tests that read it clear it first.
std::vector<std::string> gSeen;

TEST(EngineStart, AMissingServiceIsAnErrorNotAStandIn) {
    struct Case {
        const char* name;
        void (*drop)(EngineServices&);
    } cases[] = {
        {"store", [](EngineServices& s) { s.store = nullptr; }},
        {"audio", [](EngineServices& s) { s.audio = nullptr; }},
        {"device", [](EngineServices& s) { s.device = nullptr; }},
        {"ad-networks", [](EngineServices& s) { s.adNetworks = nullptr; }},
    };
    for (const Case& c : cases) {
        HeadlessServices h;
        EngineServices s = h.Services();
        // Drops one service from an otherwise full set, so the message can name only that one.
        c.drop(s);
        try {
            Engine engine(s);
            // Reached only if the constructor didn't throw; an exception of another type would
            // pass the catch and fail the test as well.
            ADD_FAILURE() << "started without " << c.name;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("engine started without: ") + c.name);
        }
    }
}

// Reads every service through the short names a game component uses.
class Reader : public Component {
  public:
    void Update() override {
        // Acts in one frame only: the queued draw is used once, and the clock then reads 0.5 +
        // 0.25 = 0.75.
        if (FrameCount() != 2) return;
        now = Now();
        drawn = Outcome().Range(0, 10);
        Prefs().SetInt("V42_Credit", 123);
        Prefs().Save();
        Audio().Backend().Play("win", false, 1);
        Device().OpenURL("https://example.com/more");
        utc = Utc().UtcSeconds();
        Events().Post([this] { posted = true; });
    }
    // The starting values differ from the expected results, so an Update that never got this far
    // fails the checks.
    double now = -1;
    int drawn = -1;
    int64_t utc = 0;
    bool posted = false;
};

TEST(EngineContext, AComponentReachesTheServicesOfItsOwnEngine) {
    HeadlessServices h;
    Engine engine(h.Services());
    auto& reader = engine.scene().CreateRoot("Reader").AddComponent<Reader>();
    // Queued values come out before generated ones, which makes the component's draw a known 7.
    engine.context().outcome.Queue(7);
    engine.Step(0.5);
    engine.Step(0.25);
    EXPECT_DOUBLE_EQ(reader.now, 0.75);
    EXPECT_EQ(reader.drawn, 7);
    EXPECT_EQ(h.store.Saves(), 1);
    EXPECT_EQ(engine.context().prefs.GetInt("V42_Credit"), 123);
    EXPECT_EQ(h.audio.played, std::vector<std::string>{"win"});
    EXPECT_EQ(engine.context().device.lastOpenedLink(), "https://example.com/more");
    EXPECT_EQ(reader.utc, HeadlessServices::kStartUtc); // 0.75 s: the same UTC second
    // An event posted during Update waits for the next frame, so it is still pending after the
    // step that raised it.
    EXPECT_FALSE(reader.posted);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(reader.posted);
}

// No context is a reported fault in every build, never a null followed: no engine running, a
// component outside any scene, a scene that is only drawn.
TEST(EngineContext, NoContextIsAnErrorNotANull) {
    EXPECT_THROW(RunningContext(), std::logic_error);
    Reader loose;
    EXPECT_THROW(loose.Context(), std::logic_error);
    GameObject object("Loose");
    // The object was made outside any scene, so its component has no way to an engine.
    EXPECT_THROW(object.AddComponent<Reader>().Records(), std::logic_error);
    Scene drawnOnly;
    EXPECT_THROW(drawnOnly.context(), std::logic_error);
}

TEST(EngineContext, TheSameSeedGivesTheSameDrawsAndTheStreamsAreApart) {
    auto draws = [](uint64_t seed) {
        HeadlessServices h;
        // A new engine each time, so both streams restart from the seed and two calls with one
        // seed can be compared value for value.
        Engine engine(h.Services(seed));
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(engine.context().outcome.Range(0, 1000));
        for (int i = 0; i < 100; ++i)
            engine.context().cosmetic.Range(0, 1000); // looks never move outcomes
        for (int i = 0; i < 4; ++i)
            out.push_back(engine.context().outcome.Range(0, 1000));
        return out;
    };
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
}

TEST(EventQueue, TimedEventsComeAtTheFirstFrameDueNeverTheRaisingOneAndInTheOrderRaised) {
    HeadlessServices h;
    Engine engine(h.Services());
    EventQueue& q = engine.context().events;
    gSeen.clear();
    engine.Step(0.1);
    // The clock reads 0.1 here, so this is due at 0.15. The steps below bring it to 0.12, 0.14 and
    // 0.16, and only the last reaches that.
    q.After(0.05, [] { gSeen.push_back("late-1"); });
    q.After(0, [&q] {
        gSeen.push_back("now");
        q.After(0, [] { gSeen.push_back("raised-by-now"); }); // waits for the next frame
    });
    q.Post([] { gSeen.push_back("posted"); });
    q.After(0.05, [] { gSeen.push_back("late-2"); });
    engine.Step(0.02);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"now", "posted"}));
    engine.Step(0.02);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"now", "posted", "raised-by-now"}));
    engine.Step(0.02); // 0.06 s after raising
    EXPECT_EQ(gSeen, (std::vector<std::string>{"now", "posted", "raised-by-now", "late-1", "late-2"}));
    // Each timed event has run once and left the queue.
    EXPECT_EQ(q.TimedPending(), 0u);
}

// Answers that come back to the component that asked, as a network's callbacks do.
class Asker : public Component {
  public:
    void Start() override {
        // Both callbacks hold a bare this, so they must not run once the component is destroyed.
        adnet::Deliver([this] { Answer("network"); }, 0.5);
        Events().After(1.0, [this] { Answer("timed"); });
    }
    void Answer(const char* what) { gSeen.push_back(what + std::string(" for ") + gameObject->name); }
};

TEST(EngineLifetime, AnEngineDestroyedWithAnswersQueuedTakesThemWithIt) {
    gSeen.clear();
    HeadlessServices h;
    auto first = std::make_unique<Engine>(h.Services());
    first->scene().CreateRoot("first").AddComponent<Asker>();
    first->Step(0.1);
    first->Step(0.1);
    // The clock is at 0.2, before either answer is due, and the count covers the network's answer
    // as well as the timed one.
    ASSERT_EQ(adnet::PendingEvents(), 2u);
    first.reset(); // the asker and its engine go with both answers still queued
    EXPECT_EQ(adnet::PendingEvents(), 0u);

    auto second = std::make_unique<Engine>(h.Services());
    second->scene().CreateRoot("second").AddComponent<Asker>();
    for (int i = 0; i < 120; ++i)
        second->Step(1.0 / 60); // past both answers' times
    // An answer left over from the first engine would show up here as "for first".
    EXPECT_EQ(gSeen, (std::vector<std::string>{"network for second", "timed for second"}));
}
} // namespace

namespace {
TEST(EngineLifetime, AnAppStateHandlerHearsOnlyTheDeviceOfTheEngineItWasAddedIn) {
    namespace mobile = adnet::mobile;
    // Declared before the engines, because both handlers write to it by reference.
    std::vector<std::string> heard;
    HeadlessServices h;
    auto first = std::make_unique<Engine>(h.Services());
    const int old = mobile::AppStateEventNotifier::AddAppStateChanged(
        [&](mobile::AppState s) { heard.push_back(std::string("first:") + mobile::ToString(s)); });
    first->context().device.NotifyAppState(false);
    first->Step(0.1);
    first->Step(0.1);
    // The first handler is deliberately still registered when its engine goes; the second engine
    // then runs on the same device backend.
    first.reset();

    Engine second(h.Services());
    const int now = mobile::AppStateEventNotifier::AddAppStateChanged(
        [&](mobile::AppState s) { heard.push_back(std::string("second:") + mobile::ToString(s)); });
    second.context().device.NotifyAppState(true);
    second.Step(0.1);
    second.Step(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Background", "second:Foreground"}));
    // This id belongs to an engine that is already gone, so removing it must also work then.
    mobile::AppStateEventNotifier::RemoveAppStateChanged(old);
    mobile::AppStateEventNotifier::RemoveAppStateChanged(now);
}
} // namespace

namespace {
// A tool's engine made inside a test's (slot-sim's cache keys, the win-rate rule).
TEST(EngineLifetime, AnEngineMadeWhileAnotherRunsHandsBackToItWhenItGoes) {
    HeadlessServices outerServices, innerServices;
    Engine outer(outerServices.Services());
    {
        Engine inner(innerServices.Services(7));
        // Compares addresses: it must be this very context, not one with equal contents.
        EXPECT_EQ(&RunningContext(), &inner.context());
    }
    // The inner engine was destroyed at the brace above, and the outer one must be current again
    // without any call to restore it.
    EXPECT_EQ(&RunningContext(), &outer.context());
}
} // namespace
