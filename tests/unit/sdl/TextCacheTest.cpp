// Labels keep their rendered texture: an idle frame renders no text, and only what changes the
// picture of a label renders it again.
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/unit/sdl/SdlTestKit.h"

using namespace sdltest;

namespace {
// Draws thirty labels through a software renderer into a surface of the canvas's own size, so one
// design pixel is one output pixel. Each test changes labels or the scene, then reads from Frame()
// how many texts that frame had to render.
class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(sdl) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl, assets.path(), false);
        GameObject& root = scene.Add(layout::Screen("Root"));
        for (int i = 0; i < 30; ++i) {
            GameObject& o = layout::Node(root, "Label" + std::to_string(i), 0, -600 + i * 40, 600, 40);
            labels.push_back(
                &layout::AddText(o, "Credit " + std::to_string(i * 1000), 30, {255, 255, 255, 255}));
        }
    }
    void TearDown() override {
        // The text textures live in the SDL renderer, which in turn draws into the surface, so the
        // three go in this order.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        Log::SetEcho(true);
    }
    int Frame() {
        RenderScene(scene, *renderer);
        return renderer->textRendersLastFrame();
    }

    AssetDir assets;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    Scene scene;
    std::vector<Text*> labels;
};
} // namespace

TEST_F(TextCacheTest, OnlyAChangeToWhatALabelLooksLikeRendersItAgain) {
    ASSERT_TRUE(renderer->fonts().ok()) << "no font to render with";
    EXPECT_EQ(Frame(), 30);
    EXPECT_EQ(Frame(), 0) << "an idle frame rendered text";
    struct Step {
        const char* what;
        std::function<void(Text&)> change;
        int renders;
    } steps[] = {
        {"same text set again", [](Text& t) { t.SetText(t.text()); }, 0},
        {"new text", [](Text& t) { t.SetText("Credit 42"); }, 1},
        {"faded (alpha only)",
         [](Text& t) {
             t.SetColor({255, 255, 255, 90});
         },
         0},
        {"new colour",
         [](Text& t) {
             t.SetColor({255, 0, 0, 90});
         },
         1},
        {"new size", [](Text& t) { t.SetFontSize(44); }, 1},
        {"bold", [](Text& t) { t.bold = true; }, 1},
        {"outline",
         [](Text& t) {
             t.outline = {0, 0, 0, 255};
         },
         1},
        {"alignment", [](Text& t) { t.align = TextAlign::Right; }, 1},
        {"moved", [](Text& t) { t.gameObject->transform.localPosition.x += 13; }, 0},
        {"hidden for a frame", [](Text& t) { t.gameObject->SetActive(false); }, 0},
        {"shown again", [](Text& t) { t.gameObject->SetActive(true); }, 0},
    };
    for (const auto& s : steps) {
        // The steps build on one another, all on the same label. The fade leaves alpha at 90 and
        // the colour step keeps that 90, so only its red, green and blue can cause the render.
        s.change(*labels[7]);
        EXPECT_EQ(Frame(), s.renders) << s.what;
        // Each change is followed by two frames, so the hidden label misses both and its texture
        // must still be there when it is shown again.
        EXPECT_EQ(Frame(), 0) << "idle after: " << s.what;
    }
}

TEST_F(TextCacheTest, ALargerWindowRendersSharperTextOnceAndForgetsLabelsLongGone) {
    EXPECT_EQ(Frame(), 30);
    // A window twice the canvas: the renderer draws at two output pixels per design pixel.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 1440, 2560, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* bigSdl = SDL_CreateSoftwareRenderer(big);
    SDL_RenderSetLogicalSize(bigSdl, 720, 1280);
    {
        // The inner scope ends this renderer before the SDL renderer it draws with is destroyed.
        // It keeps a cache of its own, so all 30 labels render once more here.
        SdlRenderer sharp(bigSdl, assets.path(), false);
        RenderScene(scene, sharp);
        EXPECT_EQ(sharp.textRendersLastFrame(), 30);
        RenderScene(scene, sharp);
        EXPECT_EQ(sharp.textRendersLastFrame(), 0);
        // The first label's ink is twice as tall: rendered at the window's size, not stretched.
        const Rect small = InkBounds(SurfacePixels{surface}, {0, 0, 720, 62}, Rgb(0, 0, 0));
        // The same strip of the canvas at scale 2: 62 design rows become 124 window rows.
        const Rect large = InkBounds(SurfacePixels{big}, {0, 0, 1440, 124}, Rgb(0, 0, 0));
        // With no ink both boxes would be empty and the comparisons below would pass on zeros.
        ASSERT_GT(small.h, 10);
        EXPECT_NEAR(large.h, 2 * small.h, 2);
        EXPECT_NEAR(large.w, 2 * small.w, 3);
    }
    SDL_DestroyRenderer(bigSdl);
    SDL_FreeSurface(big);

    scene.DestroyAll();
    EXPECT_EQ(renderer->cachedTexts(), 30u);
    // Destroying the labels frees no texture by itself. Entries go only after frames have passed
    // without drawing them: more than the two of the hidden step above, and at most these 400.
    for (int i = 0; i < 400; ++i)
        Frame();
    EXPECT_EQ(renderer->cachedTexts(), 0u) << "textures of destroyed labels are kept";
}
