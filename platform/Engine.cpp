#include "platform/Engine.h"
#include "platform/Render.h"
#include <stdexcept>

namespace {
// The running engine, for what no scene object carries: Instantiate and Destroy by path, and
// RunningContext() (the stand-in ad networks, tests).
Engine* gCurrent = nullptr;
} // namespace

Engine::Engine(const EngineServices& services) : context_(services), previous_(gCurrent) {
    gCurrent = this;
    input_.reserve(64);
    inputWork_.reserve(64);
}

Engine::~Engine() {
    scene_.DestroyAll();
    if (gCurrent == this) gCurrent = previous_;
}

Engine* Engine::Running() {
    return gCurrent;
}
EngineContext& RunningContext() {
    return Engine::Current().context();
}

Engine& Engine::Current() {
    // Also in a Release build: a call between engines is a fault to report, not a null to follow.
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

void Engine::Enqueue(const InputEvent& e) {
    if (inputObserver) inputObserver(e);
    input_.push_back(e);
}
void Engine::PointerDown(Vec2 p) {
    Enqueue({InputEvent::Down, p, Key::None, nullptr});
}
void Engine::PointerUp(Vec2 p) {
    Enqueue({InputEvent::Up, p, Key::None, nullptr});
}
void Engine::PressKey(Key key) {
    Enqueue({InputEvent::KeyPress, {}, key, nullptr});
}
void Engine::ClickButton(Button* button) {
    Enqueue({InputEvent::Click, {}, Key::None, button});
}

void Engine::Frame(double now) {
    // 1. the clock
    FrameClock& clock = context_.clock;
    clock.deltaTime = started_ ? now - clock_ : 0.0;
    clock.time = now;
    clock.fixedDeltaTime = 1.0 / fixedTicksPerSecond;
    ++clock.frameCount;
    if (started_) accumulator_ += clock.deltaTime;
    started_ = true;
    clock_ = now;

    // 2. platform events
    context_.events.RunFrameStart();
    // 3. input and button handlers
    HandleInput();
    // 4. pending starts
    scene_.RunPendingStarts();
    // 5. fixed ticks
    int ticks = 0;
    while (accumulator_ + 1e-9 >= clock.fixedDeltaTime && ticks < maxCatchUpTicks) {
        accumulator_ -= clock.fixedDeltaTime;
        scene_.RunFixedUpdate(drawBetweenTicks);
        ++ticks;
    }
    if (ticks == maxCatchUpTicks && accumulator_ > clock.fixedDeltaTime)
        accumulator_ = 0; // drop a long stall
    // 6. update
    scene_.RunUpdate();
    saveNotice_.Frame();
    // 7. deferred destroys
    scene_.FlushDestroys();
    // 8. render
    if (renderer_)
        RenderScene(scene_, *renderer_, drawBetweenTicks ? float(accumulator_ / clock.fixedDeltaTime) : 1.0f);
    if (frameObserver) frameObserver();
}

void Engine::HandleInput() {
    if (input_.empty()) return;
    std::swap(input_, inputWork_);
    for (const InputEvent& e : inputWork_) {
        switch (e.kind) {
        case InputEvent::Down:
            pressedButton_ = HitTest(e.point);
            if (pressedButton_) pressedButton_->pressed = true;
            break;
        case InputEvent::Up: {
            Button* under = HitTest(e.point);
            Button* was = pressedButton_;
            if (was) was->pressed = false;
            pressedButton_ = nullptr;
            if (was && was == under) was->Click();
            break;
        }
        case InputEvent::KeyPress:
            if (Button* b = ButtonForKey(e.key))
                b->Click();
            else if (Button* other = ButtonForKey(e.key == Key::Escape ? Key::Back
                                                  : e.key == Key::Back ? Key::Escape
                                                                       : Key::None))
                other->Click(); // Escape on a desktop and the phone's back key close the same things
            break;
        case InputEvent::Click:
            if (e.button) e.button->Click();
            break;
        }
    }
    inputWork_.clear();
}

namespace {
// Walks the objects that can take input, topmost first: later siblings above earlier ones, a
// child above its parent, composing the transforms on the way down as the drawing does. `take`
// answers true when it has what it looks for. The topmost active modal object is the floor:
// once its own subtree is done, nothing below it is visited (`blocked`).
template <class Take>
bool TopmostFirst(const GameObject& o, const WorldQuad& parent, Vec2 scale, Take& take, bool& blocked) {
    if (!o.activeSelf() || o.destroyPending()) return false;
    const WorldQuad q = ChildQuad(parent, scale, o.transform);
    for (size_t i = o.children().size(); i-- > 0;) {
        if (TopmostFirst(*o.children()[i], q, scale, take, blocked)) return true;
        if (blocked) return false;
    }
    if (take(o, q)) return true;
    blocked = o.modal;
    return false;
}
} // namespace

template <class Take> void Engine::FindTopmost(Take&& take) const {
    const auto& roots = scene_.RootsInDrawOrder();
    bool blocked = false;
    for (size_t i = roots.size(); i-- > 0 && !blocked;)
        if (TopmostFirst(*roots[i], kCanvasQuad, {1, 1}, take, blocked)) return;
}

Button* Engine::HitTest(Vec2 p) const {
    const Button* hit = nullptr;
    FindTopmost([&](const GameObject& o, const WorldQuad& q) {
        const Button* b = o.GetComponent<Button>();
        const Image* img = o.GetComponent<Image>();
        if (!(b || (img && img->raycastTarget)) || !QuadContains(q, p)) return false;
        hit = b; // the topmost pointer target, a button or not
        return true;
    });
    return hit && hit->interactable && hit->enabled ? const_cast<Button*>(hit) : nullptr;
}

Button* Engine::ButtonForKey(Key key) const {
    if (key == Key::None) return nullptr;
    Button* found = nullptr;
    FindTopmost([&](const GameObject& o, const WorldQuad&) {
        auto* b = o.GetComponent<Button>();
        if (!b || !b->shortcut.Has(key) || !b->interactable || !b->enabled) return false;
        found = b;
        return true;
    });
    return found;
}
