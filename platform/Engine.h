#pragma once
#include "platform/EngineContext.h"
#include "platform/SaveNotice.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include <functional>
#include <vector>

class IRenderer;

// The running engine's context, for the engine layer's own process-wide parts that no scene
// object carries (the stand-in ad networks, which stand for SDKs that are process-wide) and for
// tests that drive one engine. Game code reaches its context through its components.
EngineContext& RunningContext();

// Runs the frames. One frame, in this order:
//   1. the clock: the context's clock becomes this frame's start time
//   2. queued platform events (ad network callbacks and the like), in the order posted
//   3. input events -> button handlers
//   4. pending Starts (objects created or switched on since the last frame)
//   5. 0..n fixed ticks (an accumulator at fixedTicksPerSecond, at most maxCatchUpTicks a frame)
//   6. Update of every active component, then the save notice (up while saves fail)
//   7. deferred destroys (OnDestroy, then the objects go)
//   8. render, when a renderer is attached; with drawBetweenTicks, what moves on the tick is drawn
//      between its last two tick positions, at the part of a tick the frame is past the last one
class Engine {
  public:
    // Starts with the services given; a missing one is an error (std::invalid_argument).
    explicit Engine(const EngineServices& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();
    // The running engine, or nullptr between runs (an OS notification may come then).
    static Engine* Running();

    Scene& scene() { return scene_; }
    EngineContext& context() { return context_; }
    void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
    IRenderer* renderer() const { return renderer_; }

    // Runs one frame that starts at `now` seconds of engine time.
    void Frame(double now);
    // Runs one frame `dt` seconds after the previous one (the stepped clock).
    void Step(double dt) { Frame(clock_ + dt); }
    double clock() const { return clock_; }

    int fixedTicksPerSecond = 50;
    int maxCatchUpTicks = 5;
    // Frames that come faster than the ticks (a 60 Hz display) each show the motion of the tick
    // (GameObject::smoothMotion) at its own moment instead of repeating the last tick's picture.
    // Only with a real-time clock: a stepped clock (headless runs, screenshots) draws the ticks.
    bool drawBetweenTicks = false;

    // The game is being left: the store's pending values get their last, longer try. Returns
    // why they still cannot be written (the player must be told), or "".
    std::string SaveBeforeLeaving() { return saveNotice_.Flush(); }

    // Runs `fn` on the frame thread at the start of the next frame, never inside the caller.
    void Post(std::function<void()> fn) { context_.events.Post(std::move(fn)); }

    struct InputEvent {
        enum Kind { Down, Up, KeyPress, Click } kind;
        Vec2 point;
        Key key;
        Button* button;
    };
    // Sees every input as it enters, windowed or headless (the session recorder).
    std::function<void(const InputEvent&)> inputObserver;
    // Called at the end of every frame, windowed or headless (the session recorder).
    std::function<void()> frameObserver;

    // Input, handled at the start of the next frame. Points are design coordinates.
    void PointerDown(Vec2 p);
    void PointerUp(Vec2 p);
    void PressKey(Key key);
    void ClickButton(Button* button);

    // Input reaches only what lies above the topmost active modal object (a message box, the
    // wheel, a full-screen ad) and that object's own children.
    // The topmost active, interactable button under the point, or nullptr (also when something
    // that takes the pointer lies above it, such as a dimmed panel).
    Button* HitTest(Vec2 p) const;
    // The topmost active, interactable button answering to the key.
    Button* ButtonForKey(Key key) const;

  private:
    void Enqueue(const InputEvent& e);
    void HandleInput();
    template <class Take> void FindTopmost(Take&& take) const;

    // The context outlives the scene: components reach it until the last OnDestroy.
    EngineContext context_;
    Scene scene_{context_};
    SaveNotice saveNotice_{context_, scene_};
    Engine* previous_; // the engine that runs again when this one goes (a tool's engine inside a test's)
    IRenderer* renderer_ = nullptr;
    double clock_ = 0;
    bool started_ = false;
    double accumulator_ = 0;
    std::vector<InputEvent> input_, inputWork_;
    Button* pressedButton_ = nullptr;
};
