// The loading screen as the player sees it, in both languages, through the headless screenshot
// path with the real art and font.
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "shell/Cs_Loading.h"
#include "state/GsData.h"
#include "tests/unit/Records.h"
#include "tests/unit/sdl/SdlTestKit.h"

using namespace sdltest;

namespace {
struct Shot {
    std::unique_ptr<OffscreenRenderer> frame;
    bool pictureMissing = false;
    Rect logo, text, footer; // where the layout put them
};

Rect RectOf(const GameObject* o) {
    if (!o) return {};
    const WorldQuad q = WorldQuadOf(*o);
    return {int(q.center.x - q.size.x / 2), int(q.center.y - q.size.y / 2), int(q.size.x), int(q.size.y)};
}

// The loading screen in `language` once its text has blinked on (or, with `textOn` false,
// off again).
Shot LoadingScreen(SystemLanguage language, bool textOn) {
    HeadlessServices services;
    EngineServices given = services.Services();
    given.language = language;
    const size_t logFrom = Log::Lines().size();
    Shot shot;
    std::string error;
    shot.frame = OffscreenRenderer::Create(SLOTGAME_ASSET_DIR, &error);
    EXPECT_TRUE(shot.frame) << error;
    {
        Engine engine(given);
        GameObject* screen = Instantiate("Loading");
        EXPECT_TRUE(screen);
        auto* loading = screen ? screen->GetComponent<Cs_Loading>() : nullptr;
        for (int i = 0; i < 600 && loading && (loading->Tcnt < 1 || loading->Isshow != textOn); ++i)
            engine.Step(1.0 / 60);
        RenderScene(engine.scene(), shot.frame->renderer());
        if (screen) {
            shot.logo = RectOf(screen->FindDeep("Sparkles"));
            shot.text = RectOf(screen->FindDeep("Txt_Load"));
            shot.footer = RectOf(screen->FindDeep("Tx_Footer"));
        }
        engine.scene().DestroyAll();
    }
    shot.pictureMissing = Log::Contains("is missing", logFrom);
    return shot;
}

int DifferingPixels(const OffscreenRenderer& a, const OffscreenRenderer& b, Rect area) {
    int n = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            n += Diff(a.Pixel(x, y), b.Pixel(x, y)) > 24;
    return n;
}
} // namespace

TEST(LoadingScreenshot, ShowsTheArtAndTheTextOfEachLanguage) {
    if (!fs::exists(fs::path(SLOTGAME_ASSET_DIR) / "png/ui/bg_loading.pic"))
        GTEST_SKIP() << "the art is not baked into " << SLOTGAME_ASSET_DIR;
    Log::SetEcho(false);
    Shot chinese = LoadingScreen(SystemLanguage::ChineseTraditional, true);
    Shot english = LoadingScreen(SystemLanguage::English, true);
    Shot blinkedOff = LoadingScreen(SystemLanguage::English, false);
    Log::SetEcho(true);
    ASSERT_TRUE(chinese.frame && english.frame && blinkedOff.frame);
    EXPECT_FALSE(chinese.pictureMissing || english.pictureMissing)
        << "a picture of the loading screen is missing";

    const Rect logo = english.logo, text = english.text, footer = english.footer;
    ASSERT_GT(text.w * footer.w * logo.w, 0) << "the loading screen has no Txt_Load, Tx_Footer or Sparkles";
    EXPECT_EQ(DifferingPixels(*chinese.frame, *english.frame, logo), 0)
        << "the art should not change with language";
    EXPECT_GT(DifferingPixels(*chinese.frame, *english.frame, text), 300);
    EXPECT_GT(DifferingPixels(*chinese.frame, *english.frame, footer), 300);
    // The loading text blinks: off, its box changes and the backdrop between it and the logo
    // (whose sparkles blink on their own beat) does not.
    EXPECT_GT(DifferingPixels(*english.frame, *blinkedOff.frame, text), 300);
    const int gapTop = logo.y + logo.h + 4;
    EXPECT_EQ(DifferingPixels(*english.frame, *blinkedOff.frame, {0, gapTop, 720, text.y - 4 - gapTop}), 0);
    // The backdrop fills the whole canvas: no black corners.
    for (auto [x, y] : {std::pair{2, 2}, {717, 2}, {2, 1277}, {717, 1277}})
        EXPECT_NE(english.frame->Pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
}
