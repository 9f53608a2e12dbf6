// Motion moved on the fixed tick and drawn between ticks: where each frame draws it, what the game
// sees meanwhile, and that a stepped clock (headless runs, screenshots) draws the ticks as they are.
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Render.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// Remembers where the last frame drew the watched picture's centre; like a window, it draws a
// frame only when it differs from the one shown.
class Drawn : public IRenderer {
  public:
    bool NeedsDrawing(uint64_t signature) override {
        const bool differs = signature != shown;
        shown = signature;
        return differs;
    }
    void BeginFrame() override { ++frames; }
    void DrawImage(const Image& image, const WorldQuad& quad, Color) override {
        if (&image == watched) x = quad.center.x;
    }
    void DrawText(const Text&, const WorldQuad&, uint8_t) override {}
    void PushClip(const ClipRect&) override {}
    void PopClip() override {}
    void EndFrame() override {}
    const Image* watched = nullptr;
    float x = -1;
    int frames = 0;
    uint64_t shown = 0;
};

// 10 px to the right each tick; every fifth tick it jumps back to the start instead.
struct Strip : Component {
    int ticks = 0;
    void Start() override { gameObject->smoothMotion = true; }
    void FixedUpdate() override {
        auto& p = gameObject->transform.localPosition;
        if (++ticks % 5 == 0) {
            p.x = 100;
            gameObject->Jump();
        } else {
            p.x += 10;
        }
    }
};

struct SmoothMotion : ::testing::Test {
    SmoothMotion() {
        GameObject& o = engine.scene().CreateRoot("Strip");
        o.transform.localPosition = {100, 50};
        o.transform.size = {20, 20};
        drawn.watched = &o.AddComponent<Image>();
        strip = &o.AddComponent<Strip>();
        object = &o;
        engine.SetRenderer(&drawn);
    }
    HeadlessServices services;
    Engine engine{services.Services()};
    Drawn drawn;
    Strip* strip = nullptr;
    GameObject* object = nullptr;
};
} // namespace

TEST(Between, IsExactAtBothEndsAndLinearBetween) {
    Transform a, b;
    a.localPosition = {10, -4}, b.localPosition = {30, 12};
    a.localRotation = -30, b.localRotation = -60;
    a.localScale = {1, 1}, b.localScale = {2, 0.5f};
    a.size = {100, 40}, b.size = {100, 80};
    EXPECT_EQ(Between(a, b, 0), a);
    EXPECT_EQ(Between(a, b, 1), b);
    const Transform half = Between(a, b, 0.25f);
    EXPECT_FLOAT_EQ(half.localPosition.x, 15);
    EXPECT_FLOAT_EQ(half.localPosition.y, 0);
    EXPECT_FLOAT_EQ(half.localRotation, -37.5f);
    EXPECT_FLOAT_EQ(half.localScale.x, 1.25f);
    EXPECT_FLOAT_EQ(half.size.y, 50);
}

TEST_F(SmoothMotion, EachFrameDrawsTheTickItIsInAtItsPartOfTheTickAndTheGameSeesOnlyTicks) {
    engine.drawBetweenTicks = true;
    // 60 frames a second over 50 ticks: frame i is at i / 60 s, after floor(i * 50 / 60) ticks, so
    // it lies (i * 50 / 60) mod 1 of a tick past its last one and draws that far along that tick.
    float before = 100, after = 100; // the strip's x before and after the last tick
    int ticks = 0;
    std::vector<float> xs;
    for (int i = 0; i <= 60; ++i) {
        engine.Frame(i / 60.0);
        const int due = i * 50 / 60;
        for (; ticks < due; ++ticks) {
            before = after;
            after = (ticks + 1) % 5 == 0 ? 100 : after + 10;
            if ((ticks + 1) % 5 == 0) before = after; // a jump is drawn where it lands
        }
        const float alpha = float(i * 50 % 60) / 60.0f;
        ASSERT_EQ(strip->ticks, ticks);
        // What the game sees is always a tick's position, never one in between.
        EXPECT_EQ(object->transform.localPosition.x, after) << "frame " << i;
        EXPECT_NEAR(drawn.x, before + (after - before) * alpha, 1e-3) << "frame " << i;
        EXPECT_GE(drawn.x, std::min(before, after) - 1e-3) << "frame " << i;
        EXPECT_LE(drawn.x, std::max(before, after) + 1e-3) << "frame " << i;
        xs.push_back(drawn.x);
    }
    // Between the jumps every frame is a new picture: 60 a second, not 50.
    int repeated = 0;
    for (size_t i = 1; i < xs.size(); ++i)
        repeated += xs[i] == xs[i - 1];
    // Only the frame right after each jump's tick (10 a second) repeats: the jump's tick moves
    // nothing on the screen, so neither may the frames within it.
    EXPECT_EQ(repeated, 10);
    EXPECT_EQ(drawn.frames, 61 - repeated);
}

TEST_F(SmoothMotion, AStepOnATickIsDrawnFromItsStartAndWhatMovesOutsideTheTickWhereItIs) {
    engine.drawBetweenTicks = true;
    engine.Frame(0);
    engine.Frame(0.02); // tick 1: 100 -> 110, the frame right on it (0 of the next tick in)
    EXPECT_FLOAT_EQ(drawn.x, 100);
    engine.Frame(0.03); // half way
    EXPECT_FLOAT_EQ(drawn.x, 105);
    // Moved by something else after the tick (a button, an Update): drawn where it is now.
    object->transform.localPosition.x = 300;
    engine.Frame(0.035);
    EXPECT_FLOAT_EQ(drawn.x, 300);
    // Switched off over some ticks and on again: its tick positions are stale, so where it is.
    object->SetActive(false);
    engine.Frame(0.08);
    object->SetActive(true);
    object->transform.localPosition.x = 200;
    engine.Frame(0.09);
    EXPECT_FLOAT_EQ(drawn.x, 200);
}

TEST_F(SmoothMotion, AStepppedClockAndScreenshotsDrawTheTicksExactlyAsTheyAre) {
    // drawBetweenTicks is off (headless): every frame draws the game's own positions, 1/60 s apart.
    for (int i = 0; i <= 30; ++i) {
        engine.Frame(i / 60.0);
        EXPECT_EQ(drawn.x, object->transform.localPosition.x) << "frame " << i;
    }
    // A screenshot (RenderScene without a part of a tick) is exact even with it on.
    engine.drawBetweenTicks = true;
    engine.Frame(31 / 60.0 + 0.005);
    Drawn shot;
    shot.watched = drawn.watched;
    RenderScene(engine.scene(), shot);
    EXPECT_EQ(shot.x, object->transform.localPosition.x);
}
