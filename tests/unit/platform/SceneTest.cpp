/*
 * Small object trees are built on a headless engine to check which components run, which paths
 * match, and which button answers a press or a key. A tree is usually put together with the layout
 * helpers and handed to the scene, while the test keeps references into it to change state later.
 * HitTest and ButtonForKey answer at once from the current state. Pointer and key input, Start,
 * Update and the removal of destroyed objects take effect in Engine::Step, so the tests step
 * before they check those.
 */
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include <gtest/gtest.h>

namespace {
struct Counter : Component {
    int updates = 0, starts = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

class SceneTest : public ::testing::Test {
  protected:
    // Members are initialised in this order, and each one is built from the one before it, so the
    // order must stay.
    HeadlessServices services;
    Engine engine{services.Services()};
    Scene& scene = engine.scene();
};
} // namespace

TEST_F(SceneTest, InactiveObjectsAreNotCalledAndStartWhenSwitchedOn) {
    auto& root = scene.CreateRoot("Root");
    auto& child = root.AddChild("Child");
    auto& c = child.AddComponent<Counter>();
    child.SetActive(false);
    engine.Step(0.016);
    engine.Step(0.016);
    EXPECT_EQ(c.starts, 0);
    EXPECT_EQ(c.updates, 0);
    // The root goes off before the child comes on, so the child's own flag is set while an
    // ancestor still keeps it from running.
    root.SetActive(false);
    child.SetActive(true); // parent still off
    engine.Step(0.016);
    EXPECT_EQ(c.updates, 0);
    root.SetActive(true);
    // Start and the first Update come in the same step, so both counts are 1.
    engine.Step(0.016);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.updates, 1);
}

TEST_F(SceneTest, PathsMatchDescendantsAndListAmbiguity) {
    auto& a = scene.CreateRoot("PlayV42");
    // Box sits between Tip and the button, so the paths below match only if a segment may skip
    // levels. "PlayV42/Btn_GO" skips both Tip and Box.
    layout::Node(layout::Node(a, "Tip", 0, 0, 10, 10), "Box", 0, 0, 10, 10).AddChild("Btn_GO");
    auto& b = scene.CreateRoot("Lobby");
    b.AddChild("Tip").AddChild("Btn_GO");
    EXPECT_EQ(scene.FindActive("Btn_GO").size(), 2u);
    ASSERT_EQ(scene.FindActive("PlayV42/Tip/Btn_GO").size(), 1u);
    EXPECT_EQ(scene.FindActive("PlayV42/Btn_GO").front()->Path(), "PlayV42/Tip/Box/Btn_GO");
    // The segments must still come in order from ancestor to descendant.
    EXPECT_TRUE(scene.FindActive("Tip/PlayV42").empty());
    b.SetActive(false);
    EXPECT_EQ(scene.FindActive("Btn_GO").size(), 1u);
    EXPECT_EQ(scene.FindAll("Btn_GO").size(), 2u);
}

TEST_F(SceneTest, UnknownTemplateIsAnErrorNamingThePath) {
    // The log outlives a single test, so the search starts at the lines added from here on.
    const size_t mark = Log::Lines().size();
    EXPECT_EQ(Instantiate("Prefabs/Nowhere"), nullptr);
    EXPECT_TRUE(Log::Contains("\"Prefabs/Nowhere\"", mark));
    EXPECT_TRUE(Resources::LoadAll("Sprites/None").empty());
}

TEST_F(SceneTest, InstantiateBuildsTheTemplateAsARoot) {
    Resources::RegisterPrefab("Test/Panel", [] {
        auto root = layout::Screen("Panel");
        root->AddChild("Inner").AddComponent<Counter>();
        return root;
    });
    GameObject* o = Instantiate("Test/Panel");
    ASSERT_NE(o, nullptr);
    // The object is named by the root that the builder made, not by the path it was registered
    // under.
    EXPECT_EQ(o->name, "Panel");
    engine.Step(0.016);
    EXPECT_EQ(o->Find("Inner")->GetComponent<Counter>()->updates, 1);
    Destroy(o);
    EXPECT_EQ(scene.roots().size(), 1u); // deferred to the end of the frame
    engine.Step(0.016);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneTest, HitTestPicksTheTopmostActiveInteractableButton) {
    // Nodes are placed by their centre, measured from the parent's centre, which for the screen is
    // (360, 640). Under therefore spans x 260 to 460 and Over 310 to 510: x 400 lies in both, 270
    // only in Under. Over was added later and lies on top.
    auto root = layout::Screen("Screen");
    auto& under = layout::AddButton(layout::Node(*root, "Under", 0, 0, 200, 200), [] {});
    auto& over = layout::AddButton(layout::Node(*root, "Over", 50, 0, 200, 200), [] {});
    scene.Add(std::move(root));
    const Vec2 both{400, 640}, onlyUnder{270, 640}, none{10, 10};
    EXPECT_EQ(engine.HitTest(both), &over);
    EXPECT_EQ(engine.HitTest(onlyUnder), &under);
    EXPECT_EQ(engine.HitTest(none), nullptr);
    over.interactable = false; // a disabled button on top swallows the press
    EXPECT_EQ(engine.HitTest(both), nullptr);
    // Unlike a disabled button, an inactive one no longer covers what is beneath it.
    over.gameObject->SetActive(false);
    EXPECT_EQ(engine.HitTest(both), &under);
}

TEST_F(SceneTest, ModalRootTakesAllInputAndKeys) {
    auto screen = layout::Screen("Screen");
    auto& spin = layout::AddButton(
        layout::Node(*screen, "Spin", 0, 0, 200, 200), [] {}, Key::Space);
    scene.Add(std::move(screen));
    auto& overlay = scene.Add(layout::Screen("Overlay"));
    overlay.layer = 100;
    EXPECT_EQ(engine.HitTest({360, 640}), &spin); // an empty non-modal root lets presses through
    overlay.modal = true;
    // The overlay has no button of its own, so the answer is null rather than the Spin button
    // below.
    EXPECT_EQ(engine.HitTest({360, 640}), nullptr);
    EXPECT_EQ(engine.ButtonForKey(Key::Space), nullptr);
    overlay.SetActive(false);
    EXPECT_EQ(engine.ButtonForKey(Key::Space), &spin);
    spin.gameObject->SetActive(false);
    EXPECT_EQ(engine.ButtonForKey(Key::Space), nullptr);
}

TEST_F(SceneTest, RotatedAndScaledParentsMoveTheHitArea) {
    auto root = layout::Screen("Screen");
    auto& wheel = layout::Node(*root, "Wheel", 0, 0, 400, 400);
    wheel.transform.localRotation = -90; // a quarter turn clockwise
    // The sector's centre is 150 to the right of the wheel's. Turned by -90 it lands at (360, 640
    // + 150) = (360, 790), and its old place (510, 640) is empty. Unturned at scale 2 it lies at
    // 360 + 2 * 150 = 660.
    auto& b = layout::AddButton(layout::Node(wheel, "Sector", 150, 0, 60, 60), [] {});
    scene.Add(std::move(root));
    EXPECT_EQ(engine.HitTest({360, 790}), &b); // +x turned clockwise points down
    EXPECT_EQ(engine.HitTest({510, 640}), nullptr);
    wheel.transform.localRotation = 0;
    wheel.transform.localScale = {2, 2};
    EXPECT_EQ(engine.HitTest({660, 640}), &b);
}

TEST_F(SceneTest, ClicksArriveAtTheNextFrameAndPressedLookFollowsThePointer) {
    int clicks = 0;
    auto root = layout::Screen("Screen");
    auto& b = layout::AddButton(layout::Node(*root, "B", 0, 0, 100, 100), [&] { ++clicks; });
    scene.Add(std::move(root));
    engine.PointerDown({360, 640});
    EXPECT_EQ(clicks, 0);
    engine.Step(0.016);
    EXPECT_TRUE(b.pressed);
    engine.PointerUp({600, 100}); // released elsewhere: no click
    engine.Step(0.016);
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(clicks, 0);
    engine.PointerDown({360, 640});
    // Press and release fall between two steps and still make one click. The release is 5 px off,
    // well within the button's 50 px to each side.
    engine.PointerUp({365, 645});
    engine.Step(0.016);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneTest, AModalPanelTakesKeysAndPressesFromItsScreenAndEscapeStandsForBack) {
    auto screen = layout::Screen("Screen");
    std::string pressed;
    // Each callback appends its name, so a key that set off two buttons, or one button twice,
    // would show in the string. The name is captured by value because the parameter is gone when
    // the callback runs.
    auto press = [&pressed](const char* name) { return [&pressed, name] { pressed += name; }; };
    layout::AddButton(layout::Node(*screen, "Exit", 0, 0, 200, 200), press("exit"), Key::Escape);
    layout::AddButton(layout::Node(*screen, "Quit", 0, 300, 200, 200), press("quit"), Key::Back);
    GameObject& panel = layout::Node(*screen, "Panel", 0, 0, 720, 1280);
    panel.modal = true;
    layout::AddButton(layout::Node(panel, "No", 0, -400, 200, 100), press("no"), Key::Escape);
    scene.Add(std::move(screen));
    struct Case {
        bool panelUp;
        Key key;
        const char* pressed;
    } cases[] = {
        {true, Key::Escape, "no"},    {true, Key::Back, "no"}, // Back finds no Back button: Escape's
        {true, Key::Space, ""},                                // nothing under the panel answers
        {false, Key::Escape, "exit"}, {false, Key::Back, "quit"},
    };
    for (const Case& c : cases) {
        // The same tree serves all cases. With the panel off, Back finds its own button and gives
        // "quit", not the Escape button's "exit".
        panel.SetActive(c.panelUp);
        pressed.clear();
        engine.PressKey(c.key);
        engine.Step(1.0 / 60);
        EXPECT_EQ(pressed, c.pressed) << c.panelUp << " " << KeyNames[int(c.key)];
    }
    panel.SetActive(true);
    EXPECT_EQ(engine.HitTest({360, 640}), nullptr); // the exit lies under the panel
    // The No button is centred at y 640 - 400 = 240 and is 100 high, so it covers y 190 to 290.
    EXPECT_NE(engine.HitTest({360, 240}), nullptr); // the panel's own button
}
