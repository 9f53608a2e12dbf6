/*
 * Records component callbacks, posted events and clicks in one shared list, and compares that list
 * with the order a frame must keep. One test follows the phases of two frames; the other follows
 * an object created and an object destroyed in the middle of an Update.
 */
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::vector<std::string> gCalls;

class Recorder : public Component {
  public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void FixedUpdate() override { gCalls.push_back(tag + ".Fixed"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

class EngineFrame : public ::testing::Test {
  protected:
    void SetUp() override { gCalls.clear(); }
    HeadlessServices services;
    // Must stay below services: members are built in order and destroyed in reverse, so the
    // services outlive the engine that points to them.
    Engine engine{services.Services()};
};
} // namespace

TEST_F(EngineFrame, RunsThePhasesInOrder) {
    auto& root = engine.scene().CreateRoot("A");
    root.AddComponent<Recorder>("a");
    Button* b = &root.AddComponent<Button>([] { gCalls.push_back("click"); });
    engine.Post([] { gCalls.push_back("posted"); });
    // Only requests the click; it runs inside the next frame, after the posted event and before
    // Start.
    engine.ClickButton(b);
    engine.Frame(0.0);  // first frame: no time has passed, so no fixed tick
    engine.Frame(0.02); // one fixed tick at 50 per second
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "posted", "click", "a.Start", "a.Update",
                                                "a.Fixed", "a.Update"}));
}

TEST_F(EngineFrame, DefersDestroyAndStartOfNewObjects) {
    auto& root = engine.scene().CreateRoot("A");
    struct Spawner : Component {
        void Update() override {
            // Spawner was added before the Recorder, so its Update runs first and the Recorder's
            // is the one skipped.
            if (FrameCount() == 2) {
                gameObject->scene()->CreateRoot("B").AddComponent<Recorder>("b");
                gameObject->scene()->Destroy(gameObject);
                gCalls.push_back("spawned");
            }
        }
    };
    root.AddComponent<Spawner>();
    root.AddComponent<Recorder>("a");
    engine.Step(0.01);
    gCalls.clear();
    engine.Step(0.01); // spawn + destroy request: the rest of the doomed object skips its Update
    // "spawned" is pushed after the Destroy call yet comes before a.OnDestroy, which shows that
    // destruction waits. B wakes at once, but its Start waits for the next frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.Awake", "spawned", "a.OnDestroy"}));
    gCalls.clear();
    engine.Step(0.01);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.Start", "b.Fixed", "b.Update"})); // 0.03 s: one tick
    EXPECT_EQ(engine.scene().roots().size(), 1u);
}
