// The loading screen's layout: the start-up scene's first screen.
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/EngineContext.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "platform/ScriptCommands.h"
#include "shell/Cs_AniOnOff.h"
#include "shell/Cs_Loading.h"
#include "state/GsData.h"
#include "ui/Style.h"
#include <algorithm>

namespace {
// Fills the loading bar as the opening wait runs (16 blinks of the loading text).
class LoadingProgress : public Component {
  public:
    Cs_Loading* loading = nullptr;
    GameObject* clip = nullptr;
    void Update() override {
        const double partial = std::min(1.0, (Now() - loading->NowTimer) / 0.29);
        const float fraction = float(std::min(1.0, (loading->Tcnt + partial) / 16.0));
        auto& t = clip->transform;
        const float full = 500;
        t.size.x = full * fraction;
        t.localPosition.x = -full / 2 + t.size.x / 2; // grows from the left end
        // The stripes stay put while the window over them widens.
        clip->children().front()->transform.localPosition.x = (full - t.size.x) / 2;
    }
};

std::unique_ptr<GameObject> BuildLoading(EngineContext& context) {
    using namespace layout;
    auto root = Screen("Loading");
    AddImage(*root, "ui/bg_loading");
    auto& loading = root->AddComponent<Cs_Loading>();

    GameObject& logo = Node(*root, "Logo", 0, -250, 640, 400);
    AddImage(logo, "ui/logo");

    // The wording follows the device language; the screen itself picks the language in Start.
    const bool english = GsData::LanguageModeFor(int(context.device.systemLanguage())) != 0;
    GameObject& barBack = Node(*root, "LoadBar", 0, 320, 520, 70);
    AddImage(barBack, "ui/loading_bar");
    GameObject& clip = Node(barBack, "Fill", 0, 0, 500, 50);
    clip.AddComponent<Mask>();
    AddImage(Node(clip, "Stripes", 0, 0, 500, 50), "ui/loading_bar_fill");
    auto& progress = barBack.AddComponent<LoadingProgress>();
    progress.loading = &loading;
    progress.clip = &clip;
    loading.Txt_Load = &style::MakeLabel(*root, "Txt_Load", english ? "Loading..." : "載入中...",
                                         style::LabelSize, style::GoldLight, 0, 250, 520, 60);
    loading.Txt_Load->gameObject->SetActive(false);

    GameObject& sparkle = Node(*root, "Sparkles", 0, -250, 640, 400);
    auto& blink = sparkle.AddComponent<Cs_AniOnOff>();
    GameObject& stars = Node(sparkle, "Stars", 0, 0, 640, 400);
    AddImage(stars, "ui/sparkles");
    blink.Obj = &stars;

    style::MakeLabel(*root, "Tx_Footer",
                     english ? "For entertainment only. No real money." : "本遊戲僅供娛樂，不涉及真實金錢。",
                     style::SmallSize, style::Cream, 0, 450, 680, 40); // clear of the banner strip
    return root;
}

const bool registered = [] {
    Resources::RegisterPrefab("Loading", Resources::ContextFactory(BuildLoading));
    StartupScene::Register(10, "Loading");
    return true;
}();
} // namespace
