// The window on SDL's dummy video driver: taps through the letterbox, keys, the app going to the
// background and back, a render-device reset, and the whole windowed run.
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/sdl/SdlWindow.h"
#include "state/GsData.h"
#include "tests/unit/Records.h"
#include "tests/unit/sdl/SdlTestKit.h"
#include <sstream>
#include <vector>

using namespace sdltest;

namespace {
// SDL's dummy video driver: windows that draw into memory, and no GL library loaded behind them
// (the offscreen driver's EGL leaves allocations the leak checker reports).
void UseMemoryWindows() {
    // Override priority makes these hints win over environment variables of the same name. They
    // have to be set before a window is opened, since SDL picks its video driver when video
    // starts.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
}

// Holds an engine with two buttons on the 720 x 1280 canvas and a list of the names clicked. No
// window exists until a test calls Open() with the size it needs; after that, Deliver() carries
// made-up SDL events through the window to the engine.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        UseMemoryWindows();
        assets.AddPicture("test/quarters", 40, 40, Quarters);
        GameObject& root = engine.scene().Add(layout::Screen("Root"));
        // Top covers x 260 to 460 and y 50 to 150; Bottom covers x 0 to 200 and y 1180 to 1280.
        // The coordinates in the tests below are chosen against these boxes.
        top = &Button(root, "Top", 360, 100, 200, 100, Key::Space);
        bottom = &Button(root, "Bottom", 100, 1230, 200, 100, Key::Escape); // touches the canvas edge
    }
    void TearDown() override {
        engine.scene().DestroyAll();
        // Some tests hand the engine the window's own renderer, so it is detached before the
        // window that owns it goes.
        engine.SetRenderer(nullptr);
        window.reset();
        Log::SetEcho(true);
    }
    ::Button& Button(GameObject& root, const char* name, float x, float y, float w, float h, Key key) {
        // Callers give the button's centre measured from the canvas's top left corner, while nodes
        // are placed from the canvas's centre: (360, 100) becomes (0, -540).
        GameObject& o = layout::Node(root, name, x - 360, y - 640, w, h);
        return layout::AddButton(
            o, [this, name] { clicks.push_back(name); }, key);
    }
    void Open(int w, int h) {
        WindowOptions o;
        o.assetDir = assets.path();
        o.width = w;
        o.height = h;
        std::string error;
        window = SdlWindow::Open(o, &error);
        ASSERT_TRUE(window) << error;
        // Drained here so that they cannot mix with the events a test delivers.
        window->PumpEvents(engine); // the window's own start-up events
    }
    // Pushes the events through SDL's queue (and so through its letterbox mapping), then runs
    // the frame that handles them.
    void Deliver(std::vector<SDL_Event> events) {
        for (auto& e : events)
            SDL_PushEvent(&e);
        // Pumping only takes the events in; the buttons answer in the step after it. Tests that
        // must see the state between the two call them separately.
        window->PumpEvents(engine);
        engine.Step(1.0 / 60);
    }
    // Takes window pixels, bars included, not canvas coordinates.
    SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL reports fingers as fractions of the window from 0 to 1, so callers divide pixels by the
    // window's size. The two ids are arbitrary but the same for down and up, which makes them one
    // touch.
    SDL_Event Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window->sdlWindow());
        return e;
    }
    SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // Only the key code is filled in, not the scan code, so shortcuts are tested by the key's
        // meaning and not its place on the keyboard.
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        return e;
    }
    SDL_Event Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    AssetDir assets;
    HeadlessServices services;
    // Built from the services, so it must be declared after them.
    Engine engine{services.Services()};
    std::unique_ptr<SdlWindow> window;
    ::Button* top = nullptr;
    ::Button* bottom = nullptr;
    std::vector<std::string> clicks;
};
} // namespace

// Window pixels map back by taking off the bar and dividing by the scale. At 1080 x 2400, (540,
// 390) gives (360, (390 - 240) / 1.5 = 100), the middle of Top, and (150, 2145) gives (100, 1270),
// ten pixels inside Bottom's lower edge. A y of 2300 gives about 1373, past the canvas's 1280
// rows.
TEST_F(WindowTest, ClicksAndTapsReachTheButtonUnderThemThroughTheLetterbox) {
    struct Case {
        int windowW, windowH;
        int x, y;         // window pixels
        const char* hits; // "" for nothing
    } cases[] = {
        // 1080 x 2400: scale 1.5, bars of 240 pixels above and below.
        {1080, 2400, 540, 390, "Top"},
        {1080, 2400, 540, 100, ""}, // the top bar
        {1080, 2400, 150, 2145, "Bottom"},
        {1080, 2400, 150, 2300, ""}, // the bottom bar, below a button that reaches the edge
        // 1600 x 1280: scale 1, bars of 440 pixels left and right.
        {1600, 1280, 800, 100, "Top"},
        {1600, 1280, 200, 100, ""},
        // Half size: scale 0.5, no bars.
        {360, 640, 180, 50, "Top"},
        {360, 640, 180, 120, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y);
        Open(c.windowW, c.windowH);
        for (bool finger : {false, true}) {
            clicks.clear();
            const float fx = float(c.x) / float(c.windowW), fy = float(c.y) / float(c.windowH);
            if (finger)
                Deliver({Finger(SDL_FINGERDOWN, fx, fy), Finger(SDL_FINGERUP, fx, fy)});
            else
                Deliver({Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y), Mouse(SDL_MOUSEBUTTONUP, c.x, c.y)});
            // The whole list is compared, so a tap that clicked twice would fail as well as one
            // that missed.
            EXPECT_EQ(clicks, *c.hits ? std::vector<std::string>{c.hits} : std::vector<std::string>{})
                << (finger ? "finger" : "mouse");
        }
        // Closes this window before the next case opens one of another size.
        window.reset();
    }
}

TEST_F(WindowTest, AButtonLooksPressedWhileHeldAndClicksOnlyWhenReleasedOverIt) {
    Open(720, 1280);
    Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 360, 100)});
    EXPECT_TRUE(top->pressed);
    EXPECT_TRUE(clicks.empty());
    // Design y 600 is far below Top, which ends at 150, and over no other button.
    Deliver({Mouse(SDL_MOUSEBUTTONUP, 360, 600)}); // slid off before letting go
    EXPECT_FALSE(top->pressed);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WindowTest, KeysPressOnlyVisibleInteractableButtons) {
    Open(720, 1280);
    struct Case {
        const char* what;
        std::function<void()> setUp;
        SDL_Keycode key;
        bool repeat;
        // Names expected from the key-down alone; no key-up is ever sent. The arrow case gives a
        // button two keys joined with |, and either one of them is enough to press it.
        std::vector<std::string> clicks;
    } cases[] = {
        {"space", [] {}, SDLK_SPACE, false, {"Top"}},
        {"held key repeating", [] {}, SDLK_SPACE, true, {}},
        {"escape", [] {}, SDLK_ESCAPE, false, {"Bottom"}},
        {"phone back key answers for escape", [] {}, SDLK_AC_BACK, false, {"Bottom"}},
        {"hidden", [this] { top->gameObject->SetActive(false); }, SDLK_SPACE, false, {}},
        {"disabled", [this] { top->interactable = false; }, SDLK_SPACE, false, {}},
        {"no shortcut", [] {}, SDLK_RETURN, false, {}},
        {"arrow", [this] { top->shortcut = Key::Up | Key::Down; }, SDLK_DOWN, false, {"Top"}},
        {"letter", [this] { top->shortcut = Key::D; }, SDLK_d, false, {"Top"}},
    };
    for (const auto& c : cases) {
        // Undoes what an earlier case did to Top, so the cases do not depend on their order.
        top->gameObject->SetActive(true);
        top->interactable = true;
        top->shortcut = Key::Space;
        c.setUp();
        clicks.clear();
        Deliver({KeyDown(c.key, c.repeat)});
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(WindowTest, BackgroundPausesSoundAndForegroundBringsItBackUnlessMuted) {
    Open(720, 1280);
    SilentAudio audio;
    window->UseAudio(&audio);
    std::vector<bool> notified;
    const int listener =
        RunningContext().device.AddAppStateListener([&](bool fg) { notified.push_back(fg); });

    SDL_Event toBack = Plain(SDL_APP_DIDENTERBACKGROUND), toFront = Plain(SDL_APP_DIDENTERFOREGROUND);
    SDL_PushEvent(&toBack);
    // Pumped without a step, to tell apart the two effects: sound stops while events are read,
    // whereas listeners are told in the engine's step.
    window->PumpEvents(engine);
    EXPECT_TRUE(audio.paused()) << "silent at once, before the next frame";
    EXPECT_TRUE(notified.empty()) << "the game hears of it on its frame";
    engine.Step(1.0 / 60);
    EXPECT_EQ(notified, std::vector<bool>{false});

    Deliver({toFront});
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(notified, (std::vector<bool>{false, true}));

    RunningContext().audio.SetPause(true); // the player muted the game
    // Both changes arrive in one pump. Coming back to the front lifts only the pause the
    // background made, so the player's mute still holds.
    Deliver({toBack, toFront});
    EXPECT_TRUE(audio.paused());
    RunningContext().audio.SetPause(false);

    // A desktop minimises instead, and sends each change once.
    SDL_Event minimised = Plain(SDL_WINDOWEVENT), restored = Plain(SDL_WINDOWEVENT);
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    notified.clear();
    // Three events give two notices: the second minimise changes nothing and is dropped, while the
    // restore in the same batch is still reported, in order.
    Deliver({minimised, minimised, restored});
    EXPECT_EQ(notified, (std::vector<bool>{false, true}));
    // The listener writes into a vector local to this test, so it must not outlive it.
    RunningContext().device.RemoveAppStateListener(listener);
}

TEST_F(WindowTest, ARenderDeviceResetReloadsPictures) {
    Open(720, 1280);
    layout::AddImage(layout::Node(*engine.scene().roots()[0], "Pic", 0, 0, 40, 40), "test/quarters");
    engine.SetRenderer(&window->renderer());
    engine.Step(1.0 / 60);
    EXPECT_EQ(window->renderer().loadedPictures(), 1u);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    // The reset drops the loaded pictures during the pump. The step after it loads the picture
    // again because the scene still draws it.
    window->PumpEvents(engine);
    EXPECT_EQ(window->renderer().loadedPictures(), 0u);
    engine.Step(1.0 / 60);
    EXPECT_EQ(window->renderer().loadedPictures(), 1u);
}

TEST(WindowedRun, BuildsTheStartUpSceneAndDrawsFramesUntilItStops) {
    UseMemoryWindows();
    Log::SetEcho(false);
    HeadlessServices services;
    MemoryStore& store = services.store;
    // The log is shared by the whole process, so the search below starts after the lines that
    // earlier tests left.
    const size_t logFrom = Log::Lines().size();
    Engine engine(services.Services());
    WindowOptions o;
    o.assetDir = SLOTGAME_ASSET_DIR;
    o.width = 360;
    o.height = 640;
    // Ends the run by itself; nothing here sends a quit event.
    o.maxFrames = 3;
    EXPECT_EQ(RunWindowed(engine, o), 0);
    EXPECT_TRUE(Log::Contains("first frame drawn", logFrom));
    EXPECT_TRUE(store.HasKey("V42_Credit")) << "the loading screen did not start";
    EXPECT_TRUE(engine.scene().roots().empty()) << "the run leaves its scene behind";
    Log::SetEcho(true);
}

// A recorded window session replays headless only if both run every frame at the same engine
// time, to the bit: a timer that ends exactly on a frame (1.5 s) ends there on one side and a
// frame later on the other when the two times differ in the last place (k/60 and k*(1/60) do
// for 23, 31, 46, ...).
TEST(WindowedRun, ARecordedWindowRunsEveryFrameAtTheScriptDriversTime) {
    UseMemoryWindows();
    Log::SetEcho(false);
    // Two seconds at 60 frames a second, which takes in the frames 23, 31 and 46 named above and
    // frame 90, where a 1.5 s timer ends.
    constexpr int kFrames = 120;
    auto frameTimes = [](Engine& engine, std::vector<double>& times) {
        // The observer notes the engine's clock once for each frame. It refers to the engine and
        // to a vector outside it, and is taken off again when the run is over.
        engine.frameObserver = [&engine, &times] { times.push_back(engine.context().clock.time); };
    };
    std::vector<double> window, script;
    {
        HeadlessServices services;
        Engine engine(services.Services());
        frameTimes(engine, window);
        WindowOptions o;
        o.assetDir = SLOTGAME_ASSET_DIR;
        o.width = 360;
        o.height = 640;
        // Time moves by a set step per frame instead of following the real clock, without which
        // the two lists could not be equal.
        o.steppedClock = true;
        o.maxFrames = kFrames;
        EXPECT_EQ(RunWindowed(engine, o), 0);
        engine.frameObserver = nullptr;
    }
    {
        HeadlessServices services;
        Engine engine(services.Services());
        frameTimes(engine, script);
        Options options;
        std::ostringstream out, err;
        ScriptDriver driver(engine, options, out, err);
        std::istringstream text("frames " + std::to_string(kFrames));
        EXPECT_EQ(driver.Run(text), 0) << err.str();
        engine.frameObserver = nullptr;
        engine.scene().DestroyAll();
    }
    // Checked first, since two empty or equally short lists would also compare equal.
    ASSERT_EQ(window.size(), size_t(kFrames));
    // Exact comparison of doubles is meant here: a difference in the last place is what the test
    // looks for.
    EXPECT_EQ(window, script);
    Log::SetEcho(true);
}

TEST_F(WindowTest, ASoftwareWindowShowsTheCanvasStretchedOnceIntoItsLetterbox) {
    // 1080 x 2400: scale 1.5, bars of 240 pixels above and below.
    Open(1080, 2400);
    ASSERT_TRUE(window->scalesOnce());
    GameObject& root = *engine.scene().roots()[0];
    layout::AddFill(layout::Node(root, "Backdrop", 0, 0, 720, 1280), {40, 90, 160, 255});
    // Centred on design (360, 100), the picture covers x 340 to 380 and y 80 to 120, and its four
    // quarters meet at that centre.
    layout::AddImage(layout::Node(root, "Pic", 0, 100 - 640, 40, 40), "test/quarters");
    engine.SetRenderer(&window->renderer());
    engine.Step(1.0 / 60);
    SDL_Surface* shown = SDL_GetWindowSurface(window->sdlWindow());
    ASSERT_TRUE(shown);
    const SurfacePixels px{shown};
    // Design (x, y) lands at (1.5 x, 240 + 1.5 y); the picture's quarters keep their colours.
    auto at = [&](int x, int y) { return px.Pixel(x * 3 / 2, 240 + y * 3 / 2) & 0xFFFFFF; };
    EXPECT_EQ(at(350, 90), 0xFF0000u);
    EXPECT_EQ(at(370, 90), 0x00FF00u);
    EXPECT_EQ(at(350, 110), 0x0000FFu);
    EXPECT_EQ(at(370, 110), 0xFFFFFFu);
    // The backdrop's 40, 90, 160 in hexadecimal, read well away from the picture and both buttons.
    EXPECT_EQ(at(100, 600), 0x285AA0u);
    // The canvas fills rows 240 to 2159, so rows 100 and 2300 lie in the bars, which stay black.
    EXPECT_EQ(px.Pixel(540, 100) & 0xFFFFFF, 0u) << "the bar above";
    EXPECT_EQ(px.Pixel(540, 2300) & 0xFFFFFF, 0u) << "the bar below";
}
