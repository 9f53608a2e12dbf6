// The software renderer's frames: pictures, fills, turns, tints, clips and labels land where the
// scene says, and a frame drawn twice gives the same file.
#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/sdl/PictureParts.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/unit/sdl/SdlTestKit.h"
#include <fstream>
#include <functional>
#include <iterator>

using namespace sdltest;

namespace {
// The colour of canvas that nothing was drawn on; the ink measurements below look for pixels that
// differ from it.
const uint32_t kBlack = Rgb(0, 0, 0);

// Gives each test its own asset folder, offscreen renderer and empty scene. A test builds nodes
// under Root, calls Draw, then reads pixels back from frame.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Echo is off only while a test runs. Lines are still recorded, and the tests of missing
        // and unnamed pictures read them back.
        Log::SetEcho(false);
        assets.AddPicture("test/quarters", 40, 40, Quarters);
        std::string error;
        frame = OffscreenRenderer::Create(assets.path(), &error);
        // A fatal failure here keeps the test body from running with a null frame; TearDown still
        // turns the echo back on.
        ASSERT_TRUE(frame) << error;
    }
    void TearDown() override { Log::SetEcho(true); }

    // A full-canvas root, as the screens have.
    GameObject& Root() { return scene.Add(layout::Screen("Root")); }
    void Draw() { RenderScene(scene, frame->renderer()); }

    // Members are destroyed in reverse order, so the scene and the renderer are gone before the
    // asset folder they draw from.
    AssetDir assets;
    std::unique_ptr<OffscreenRenderer> frame;
    Scene scene;
};

// Children of a root are placed relative to the canvas centre (360, 640).
GameObject& At(GameObject& root, const char* name, float x, float y, float w, float h) {
    // x and y are the canvas position of the node's centre, not of its corner. At 100, 100 with
    // size 40 x 40 the offset is -260, -540 and the node covers pixels 80 to 119 both ways. This
    // holds only under a full-canvas root.
    return layout::Node(root, name, x - 360, y - 640, w, h);
}
} // namespace

TEST_F(RenderTest, SamplerMatchesTheReferencePictures) {
    // Each group stays inside its own 160-pixel column, so that each reference crop below holds
    // one feature and a mismatch names what broke.
    GameObject& root = Root();
    // Fills: opaque, half transparent over it, and turned.
    layout::AddFill(At(root, "Blue", 60, 60, 100, 100), {0, 0, 255, 255});
    layout::AddFill(At(root, "Red", 100, 100, 80, 80), {255, 0, 0, 128});
    At(root, "Bar", 50, 125, 90, 20).transform.localRotation = -30; // 30 degrees clockwise
    layout::AddFill(*root.Find("Bar"), {0, 255, 0, 255});
    // A picture tinted, turned and grown.
    GameObject& pic = At(root, "Picture", 240, 80, 40, 40);
    layout::AddImage(pic, "test/quarters", {255, 255, 128, 255});
    pic.transform.localRotation = -45;
    // Grown to 60 x 60 and turned by 45 degrees, the picture reaches about 42 pixels from its
    // centre, from x 198 to 282, still inside its column.
    pic.transform.localScale = {1.5f, 1.5f};
    // A mask cutting a larger picture.
    GameObject& window = At(root, "Window", 400, 80, 100, 60);
    // The window is 100 x 60 and the picture inside it 140 x 140 about the same centre, so the
    // mask cuts all four sides.
    window.AddComponent<Mask>();
    layout::AddImage(layout::Node(window, "Inside", 0, 0, 140, 140), "test/quarters");
    // Two lines of outlined text.
    GameObject& label = At(root, "Label", 560, 80, 150, 150);
    Text& text = layout::AddText(label, "Ag\n載入", 36, {255, 220, 90, 255});
    text.outline = {40, 0, 40, 255};
    Draw();

    EXPECT_TRUE(MatchesReference(*frame, {0, 0, 160, 160}, "fills"));
    EXPECT_TRUE(MatchesReference(*frame, {160, 0, 160, 160}, "picture"));
    EXPECT_TRUE(MatchesReference(*frame, {320, 0, 160, 160}, "mask"));
    EXPECT_TRUE(MatchesReference(*frame, {480, 0, 160, 160}, "text"));
}

TEST_F(RenderTest, PicturesTurnAboutTheirCentreAndMirrorWithANegativeScale) {
    // A positive local rotation turns counter-clockwise on screen.
    const uint32_t red = Rgb(255, 0, 0), green = Rgb(0, 255, 0), blue = Rgb(0, 0, 255),
                   white = Rgb(255, 255, 255);
    // The colours expected on screen after the turn. At -90, a quarter turn clockwise, the blue
    // bottom left quarter moves to the top left and the red one to the top right.
    struct Case {
        float rotation;
        Vec2 scale;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {0, {1, 1}, red, green, blue, white},   {-90, {1, 1}, blue, red, white, green},
        {180, {1, 1}, white, blue, green, red}, {90, {1, 1}, green, white, red, blue},
        {0, {-1, 1}, green, red, white, blue},  {0, {2, 2}, red, green, blue, white},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " scale " << c.scale.x);
        // Clears the picture of the case before; Root then adds a fresh root for this one.
        scene.DestroyAll();
        GameObject& o = At(Root(), "Picture", 200, 200, 40, 40);
        layout::AddImage(o, "test/quarters");
        o.transform.localRotation = c.rotation;
        o.transform.localScale = c.scale;
        Draw();
        // A quarter's middle lies 10 pixels from the centre at scale 1 and 20 at scale 2. The
        // absolute value keeps the sample points on their own side when the picture is mirrored.
        const int d = int(10 * std::fabs(c.scale.y)); // the middle of each quarter
        EXPECT_LE(Diff(frame->Pixel(200 - d, 200 - d), c.topLeft), 2);
        EXPECT_LE(Diff(frame->Pixel(200 + d, 200 - d), c.topRight), 2);
        EXPECT_LE(Diff(frame->Pixel(200 - d, 200 + d), c.bottomLeft), 2);
        EXPECT_LE(Diff(frame->Pixel(200 + d, 200 + d), c.bottomRight), 2);
        // Half the drawn width: 20 at scale 1, so x 222 must be untouched. The turns are all
        // multiples of 90 degrees and the picture is square, so its bounds do not change with the
        // turn.
        const int edge = int(20 * std::fabs(c.scale.x));
        EXPECT_EQ(frame->Pixel(200 + edge + 2, 200), kBlack) << "the picture spills past its rectangle";
    }
}

TEST_F(RenderTest, TintMultipliesAndAlphaBlendsWithWhatIsBelow) {
    GameObject& root = Root();
    // Each channel is multiplied by the tint over 255. The white quarter therefore shows the tint
    // itself, and the red quarter, whose only channel meets a 0, turns black.
    layout::AddImage(At(root, "Tinted", 100, 100, 40, 40), "test/quarters", {0, 128, 255, 255});
    layout::AddFill(At(root, "White", 300, 300, 100, 100), {255, 255, 255, 255});
    // Covers 280 to 319 of the white square's 250 to 349, so 300, 300 is blended and 340, 340 is
    // plain white. Alpha 128 leaves 255 - 128 = 127 of the white.
    layout::AddFill(At(root, "HalfBlack", 300, 300, 40, 40), {0, 0, 0, 128});
    Draw();
    EXPECT_LE(Diff(frame->Pixel(110, 110), Rgb(0, 128, 255)), 2); // white quarter takes the tint
    EXPECT_LE(Diff(frame->Pixel(90, 90), Rgb(0, 0, 0)), 2);       // red has no green or blue to keep
    EXPECT_LE(Diff(frame->Pixel(300, 300), Rgb(127, 127, 127)), 2);
    EXPECT_EQ(frame->Pixel(340, 340), Rgb(255, 255, 255));
}

TEST_F(RenderTest, MasksClipTheirChildrenAndNestedMasksIntersect) {
    GameObject& root = Root();
    GameObject& outer = At(root, "Outer", 360, 640, 100, 60);
    outer.AddComponent<Mask>();
    GameObject& inner = layout::Node(outer, "Inner", 40, 0, 60, 200); // sticks out to the right
    inner.AddComponent<Mask>();
    layout::AddFill(layout::Node(inner, "Fill", 0, 0, 400, 400), {255, 255, 255, 255});
    // Drawn after both masks and outside them, so it shows at its full width only if the clip was
    // lifted again.
    layout::AddFill(At(root, "After", 360, 800, 300, 20), {255, 255, 255, 255}); // not clipped
    Draw();
    // Outer: x 310..409, y 610..669; inner: x 370..429, y 540..739; both: x 370..409, y 610..669.
    const Rect both = InkBounds(*frame, {0, 0, 720, 760}, kBlack);
    EXPECT_EQ(both.x, 370);
    EXPECT_EQ(both.y, 610);
    EXPECT_EQ(both.w, 40);
    EXPECT_EQ(both.h, 60);
    const Rect after = InkBounds(*frame, {0, 760, 720, 100}, kBlack);
    EXPECT_EQ(after.w, 300);
}

TEST_F(RenderTest, AMissingPictureDrawsNothingAndIsReportedOnce) {
    // The log may already hold lines from earlier tests, so only those added from here on are
    // counted.
    const size_t logFrom = Log::Lines().size();
    layout::AddImage(At(Root(), "Ghost", 100, 100, 50, 50), "test/not_there");
    Draw();
    Draw();
    // InkBounds gives a width of 0 when no pixel in the area differs from the background.
    EXPECT_EQ(InkBounds(*frame, {0, 0, 720, 1280}, kBlack).w, 0);
    int reports = 0;
    for (size_t i = logFrom; i < Log::Lines().size(); ++i)
        reports += Log::Lines()[i].text.find("test/not_there") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(RenderTest, AnUnnamedPictureDrawsNothingAndIsNoError) {
    const size_t logFrom = Log::Lines().size();
    layout::AddImage(At(Root(), "NotYet", 100, 100, 50, 50), ""); // as the reel slots start
    Draw();
    EXPECT_EQ(InkBounds(*frame, {0, 0, 720, 1280}, kBlack).w, 0);
    // Other log lines are allowed; only one marked as an error fails the test.
    for (size_t i = logFrom; i < Log::Lines().size(); ++i)
        EXPECT_FALSE(Log::Lines()[i].error) << Log::Lines()[i].text;
}

TEST_F(RenderTest, TheSameFrameGivesTheSamePngBytes) {
    GameObject& root = Root();
    GameObject& pic = At(root, "Picture", 300, 300, 40, 40);
    layout::AddImage(pic, "test/quarters");
    // An odd angle brings in slanted edges, whose pixels must also come out the same each time.
    pic.transform.localRotation = 33;
    layout::AddText(At(root, "Label", 360, 500, 400, 80), "Bet 80", 40, {255, 255, 255, 255}).outline = {
        0, 0, 0, 255};
    std::vector<std::string> files;
    for (int i = 0; i < 2; ++i) {
        Draw();
        files.push_back(assets.path() + "/frame" + std::to_string(i) + ".png");
        std::string error;
        ASSERT_TRUE(frame->SavePng(files.back(), &error)) << error;
    }
    // Binary mode keeps the stream from translating line ends, so the comparison is of the bytes
    // as stored.
    auto bytes = [](const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    // A file that could not be opened reads as empty, and two empty files are equal; the size
    // check rules that out.
    EXPECT_GT(bytes(files[0]).size(), 1000u);
    EXPECT_EQ(bytes(files[0]), bytes(files[1]));
}

TEST_F(RenderTest, LabelsAlignInTheirRectangleBreakLinesAndShrinkToFit) {
    // A 400 x 80 box at the canvas centre: x 160..559, y 600..679.
    struct Case {
        // The start and end limits are ranges because the exact ink depends on the font's glyph
        // shapes. Left and right labels get only 8 pixels of play on the side they are aligned to.
        const char* text;
        TextAlign align;
        int size;
        int startMin, startMax, endMin, endMax; // where the ink begins and ends across
        int lines;
    } cases[] = {
        {"Left", TextAlign::Left, 40, 160, 168, 200, 300, 1},
        {"Right", TextAlign::Right, 40, 420, 520, 551, 559, 1},
        {"Centre", TextAlign::Center, 40, 230, 330, 390, 490, 1},
        {"I\nI\nI", TextAlign::Center, 20, 340, 360, 360, 380, 3},
        {"a label far too long for its little box, so it shrinks", TextAlign::Center, 40, 160, 200, 520, 559,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        scene.DestroyAll();
        layout::AddText(At(Root(), "Label", 360, 640, 400, 80), c.text, c.size, {255, 255, 255, 255},
                        c.align);
        Draw();
        // The search area reaches 100 pixels above and below the box, so text that spills out of
        // it is measured and not overlooked.
        const Rect ink = InkBounds(*frame, {0, 500, 720, 280}, kBlack);
        ASSERT_GT(ink.w, 0);
        // The last inked column, counted inclusively: ink from 160 with a width of 400 ends at
        // 559.
        const int end = ink.x + ink.w - 1;
        EXPECT_GE(ink.x, c.startMin);
        EXPECT_LE(ink.x, c.startMax);
        EXPECT_GE(end, c.endMin);
        EXPECT_LE(end, c.endMax);
        EXPECT_GE(ink.y, 600);
        EXPECT_LE(ink.y + ink.h - 1, 679);
        if (c.align == TextAlign::Center) {
            EXPECT_NEAR(ink.x + ink.w / 2.0, 360, 3);
        }
        int bands = 0;
        bool inBand = false;
        for (int y = ink.y; y < ink.y + ink.h; ++y) {
            // One pixel clearly brighter than the background marks the row; the threshold of 40
            // passes over faint smoothed edges.
            bool rowInk = false;
            for (int x = ink.x; x <= end && !rowInk; ++x)
                rowInk = Diff(frame->Pixel(x, y), kBlack) > 40;
            bands += rowInk && !inBand;
            inBand = rowInk;
        }
        EXPECT_EQ(bands, c.lines);
    }
}

TEST_F(RenderTest, ReadyMadeCopiesOfRepeatedLooksDrawLikeTheFirstFrame) {
    // The first frame draws tinted, scaled, faded and turned pictures straight; later frames
    // draw ready-made copies on the software renderer. Both must look the same; a turned copy
    // may land its jagged edge one pixel over.
    const Color backdrop{40, 90, 160, 255};
    GameObject& root = Root();
    layout::AddFill(At(root, "Backdrop", 360, 640, 720, 1280), backdrop);
    layout::AddImage(At(root, "Tinted", 100, 100, 40, 40), "test/quarters", {180, 180, 180, 255});
    layout::AddImage(At(root, "Scaled", 250, 100, 90, 70), "test/quarters");
    layout::AddImage(At(root, "Faded", 400, 100, 40, 40), "test/quarters", {255, 255, 255, 120});
    layout::AddFill(At(root, "Dim", 360, 300, 500, 100), {0, 0, 0, 170});
    GameObject& turned = At(root, "Turned", 550, 600, 60, 60);
    layout::AddImage(turned, "test/quarters", {255, 200, 200, 200});
    turned.transform.localRotation = 30;
    GameObject& bar = At(root, "Bar", 200, 600, 200, 30);
    layout::AddFill(bar, {255, 255, 0, 255});
    bar.transform.localRotation = -20;
    // Straight shapes lie above y 400 and are compared pixel by pixel. The two turned ones each
    // have an area of their own, where only the bounds and one inner pixel are compared.
    const Rect straight{0, 0, 720, 400}, turnedArea{450, 500, 200, 200}, barArea{50, 500, 300, 200};
    // Copies the top 720 rows, which hold every shape but the backdrop's lower part. Pixel x, y is
    // at y * 720 + x in the result.
    auto capture = [&] {
        std::vector<uint32_t> px;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 720; ++x)
                px.push_back(frame->Pixel(x, y));
        return px;
    };
    // The backdrop covers the canvas, so the ink of the turned shapes is measured against its
    // colour and not against black.
    const uint32_t back = Rgb(backdrop.r, backdrop.g, backdrop.b);
    Draw();
    const auto first = capture();
    // The bounds have to be taken now, since the draws below replace the pixels in frame.
    const Rect firstTurned = InkBounds(*frame, turnedArea, back), firstBar = InkBounds(*frame, barArea, back);
    for (int i = 0; i < 3; ++i) {
        frame->renderer().Invalidate(); // the same frame again would not be drawn at all
        Draw();
    }
    const auto later = capture();
    int differing = 0, worst = 0;
    for (int y = straight.y; y < straight.y + straight.h; ++y)
        for (int x = straight.x; x < straight.x + straight.w; ++x) {
            // A difference of up to 3 is let through as rounding; the worst one is kept for the
            // failure message.
            const int d = Diff(first[size_t(y * 720 + x)], later[size_t(y * 720 + x)]);
            worst = std::max(worst, d);
            differing += d > 3;
        }
    EXPECT_EQ(differing, 0) << "worst difference " << worst;
    for (auto [was, area] : {std::pair{firstTurned, turnedArea}, {firstBar, barArea}}) {
        const Rect now = InkBounds(*frame, area, back);
        EXPECT_NEAR(now.x, was.x, 1);
        EXPECT_NEAR(now.y, was.y, 1);
        EXPECT_NEAR(now.w, was.w, 2);
        EXPECT_NEAR(now.h, was.h, 2);
        // Each area is centred on its shape, so 5 pixels right and down of the middle is well
        // inside it: 555, 605 for the turned picture. That point also keeps off the lines where
        // its quarters meet, which cross at the centre.
        const int cx = area.x + area.w / 2, cy = area.y + area.h / 2;
        EXPECT_LE(Diff(first[size_t((cy + 5) * 720 + cx + 5)], later[size_t((cy + 5) * 720 + cx + 5)]), 3);
    }
}

namespace {
// A badge: an opaque core, a half-transparent ring, a soft edge and a lone dot far off, on a
// transparent ground. Colours vary with x and y, so a part drawn one pixel off shows.
uint32_t Badge(int x, int y) {
    // The rings are tested from the inside out on the squared distance from 40, 40, so each limit
    // only needs its outer edge. The order matters: the soft edge's test alone would also take in
    // the core.
    const int dx = x - 40, dy = y - 40, d2 = dx * dx + dy * dy;
    // In the lone dot x * 3 passes 255, at x 110 it is 330, and the extra bit goes into the alpha
    // byte, which is already full there. The translucent pixels end at x 73, where 219 still fits.
    const uint32_t rgb = (uint32_t(x * 3) << 16) | (uint32_t(y * 3) << 8) | uint32_t((x + y) & 0xFF);
    if (x >= 110 && x < 114 && y >= 70 && y < 74) return 0xFF000000u | rgb;
    if (d2 < 20 * 20) return 0xFF000000u | rgb;
    if (d2 < 30 * 30) return 0x80000000u | rgb;
    // Alpha falls from 75 at a squared distance of 900 to 24 at 1155, so it stays within a byte.
    if (d2 < 34 * 34) return (uint32_t(255 - d2 / 5) << 24) | rgb;
    return 0;
}
} // namespace

TEST_F(RenderTest, PicturesDrawnByTheirPartsLookExactlyLikeTheWholePicture) {
    // The same badge twice: once with the bake step's note of its parts, once without.
    assets.AddPicture("test/badge", 120, 80, Badge);
    assets.AddPicture("test/badge_whole", 120, 80, Badge);
    // The same pixels as in the picture, row by row, as PartsOf takes them.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            pixels.push_back(Badge(x, y));
    const auto parts = PartsOf(pixels.data(), 120, 80, 120 * 4);
    ASSERT_FALSE(parts.empty());
    {
        // The note starts with the file, its size and how it is drawn, followed by one line of x,
        // y, width and height for each part. The block closes the stream, so the note is complete
        // on disk before the first draw loads the picture.
        std::ofstream note(assets.path() + "/png/test/badge.pic");
        note << "badge.png 120 80 blend\n";
        for (const auto& p : parts)
            note << p.rect.x << ' ' << p.rect.y << ' ' << p.rect.w << ' ' << p.rect.h
                 << (p.opaque ? " opaque\n" : "\n");
    }
    // Draws the same scene with either picture and returns its two frames, so that any difference
    // between the calls comes from the parts alone.
    auto drawWith = [&](const char* picture) {
        scene.DestroyAll();
        GameObject& root = Root();
        layout::AddFill(At(root, "Backdrop", 360, 640, 720, 1280), {40, 90, 160, 255});
        // The stripe puts a second colour under the middle of each badge, so a pixel drawn twice
        // or left out shows against either ground.
        layout::AddFill(At(root, "Stripe", 360, 100, 720, 30), {250, 200, 10, 255});
        layout::AddImage(At(root, "AtOwnSize", 100, 100, 120, 80), picture);
        layout::AddImage(At(root, "Grown", 300, 100, 180, 120),
                         picture); // a ready-made copy from the 2nd frame
        layout::AddImage(At(root, "Faded", 500, 100, 120, 80), picture, {255, 255, 255, 150});
        std::vector<std::vector<uint32_t>> frames;
        for (int i = 0; i < 2; ++i) {
            // Without this the second frame would equal the one shown and be skipped, and the
            // ready-made copies would not be tried.
            frame->renderer().Invalidate();
            Draw();
            frames.emplace_back();
            // The tallest badge covers y 40 to 159, so 200 rows hold all three.
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 720; ++x)
                    frames.back().push_back(frame->Pixel(x, y));
        }
        return frames;
    };
    const auto byParts = drawWith("test/badge"), whole = drawWith("test/badge_whole");
    // No tolerance here: every pixel must be equal, in the first frame and in the one with copies.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(byParts[i] == whole[i]) << "frame " << i + 1;
}

TEST_F(RenderTest, WhatAnOpaqueFullCanvasPictureHidesIsNeitherDrawnNorLoaded) {
    assets.AddPicture("test/hidden", 40, 40, Quarters);
    // Opaque in every pixel, and the steps keep the colours within a byte: 719 / 3 is 239 and 1279
    // / 5 is 255.
    assets.AddPicture("test/backdrop", 720, 1280,
                      [](int x, int y) { return Rgb(uint8_t(x / 3), uint8_t(y / 5), 90); });
    GameObject& under = Root();
    layout::AddImage(At(under, "Hidden", 100, 100, 40, 40), "test/hidden");
    // Roots are drawn in the order they were added, so this one lies over the first. The picture
    // sits on the root itself and so fills the canvas.
    GameObject& over = scene.Add(layout::Screen("Over"));
    layout::AddImage(over, "test/backdrop");
    layout::AddImage(At(over, "OnTop", 300, 300, 40, 40), "test/quarters");
    Draw();
    auto& sdl = dynamic_cast<SdlRenderer&>(frame->renderer());
    // The two are the backdrop and the quarters on top of it.
    EXPECT_EQ(sdl.loadedPictures(), 2u) << "the hidden picture was loaded";
    // The backdrop's own colour where the hidden picture would be: 90 / 3 is 30 and 90 / 5 is 18.
    EXPECT_EQ(frame->Pixel(90, 90), Rgb(30, 18, 90));
    EXPECT_EQ(frame->Pixel(290, 290), Rgb(255, 0, 0));
    // Half transparent, the same backdrop hides nothing.
    over.GetComponent<Image>()->color.a = 200;
    Draw();
    // The hidden picture now shows through, so it has to be loaded as the third.
    EXPECT_EQ(sdl.loadedPictures(), 3u);
}

TEST_F(RenderTest, AFrameTheSameAsTheOneShownIsNotDrawnAgain) {
    GameObject& root = Root();
    GameObject& pic = At(root, "Pic", 100, 100, 40, 40);
    layout::AddImage(pic, "test/quarters");
    Text& label = layout::AddText(At(root, "Label", 300, 100, 200, 60), "7", 36, {255, 255, 255, 255});
    auto& sdl = dynamic_cast<SdlRenderer&>(frame->renderer());
    // The steps run in order on one scene and each builds on the last, so "nothing changed" and
    // "still the same" mean the same as the frame just before them.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    } steps[] = {
        {"the first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"a picture moved", [&] { pic.transform.localPosition.x += 50; }, true},
        {"a label's text", [&] { label.SetText("8"); }, true},
        {"a label's outline",
         [&] {
             label.outline = {255, 0, 0, 255};
         },
         true},
        {"a picture hidden", [&] { pic.SetActive(false); }, true},
        {"the output lost", [&] { sdl.Invalidate(); }, true},
        {"still the same", [] {}, false},
    };
    for (const Step& s : steps) {
        // The counter is read before the draw: if it has not moved afterwards, the frame was
        // really drawn.
        const int skipped = sdl.framesSkipped();
        s.change();
        Draw();
        EXPECT_EQ(sdl.framesSkipped() == skipped, s.drawn) << s.what;
    }
    // The picture was moved to x 130 to 169 before it was hidden, so this point lay inside it.
    EXPECT_EQ(frame->Pixel(140, 90), kBlack) << "the hidden picture is still shown";
}

TEST_F(RenderTest, WhatAnOpaquePictureHidesIsNotDrawnAndAShadePartlyUnderItOnlyAroundIt) {
    assets.AddPicture("test/hidden", 40, 40, Quarters);
    assets.AddPicture("test/panel", 200, 200, [](int x, int y) { return Rgb(uint8_t(x), uint8_t(y), 200); });
    // Builds the scene with or without the panel and returns its top 400 rows; the build without
    // it is the reference for everything around the panel.
    auto build = [&](bool withPanel) {
        scene.DestroyAll();
        GameObject& root = Root();
        layout::AddFill(At(root, "Backdrop", 360, 640, 720, 1280), {40, 90, 160, 255});
        layout::AddImage(At(root, "Hidden", 150, 150, 40, 40), "test/hidden");
        layout::AddImage(At(root, "Seen", 260, 150, 40, 40), "test/quarters"); // half under the panel
        // The shade lies over both pictures but under the panel, which is added last. Where the
        // panel covers it, its blending can be left out.
        layout::AddFill(At(root, "Shade", 360, 640, 720, 1280), {0, 0, 0, 128});
        if (withPanel) layout::AddImage(At(root, "Panel", 150, 150, 200, 200), "test/panel");
        for (int i = 0; i < 2; ++i) { // the second frame: with the ready-made copies of the shade
            frame->renderer().Invalidate();
            Draw();
        }
        std::vector<uint32_t> px;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 720; ++x)
                px.push_back(frame->Pixel(x, y));
        return px;
    };
    const auto covered = build(true);
    auto& sdl = dynamic_cast<SdlRenderer&>(frame->renderer());
    // Must be checked before the build without the panel, which shows the hidden picture and loads
    // it. The two counted here are the quarters and the panel.
    EXPECT_EQ(sdl.loadedPictures(), 2u) << "the hidden picture was loaded";
    const auto plain = build(false);
    int differing = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 720; ++x) {
            // The panel is 200 x 200 about 150, 150, so it covers 50 to 249 both ways. Inside it
            // the panel's own colours must show unmixed, and outside it the frame must equal the
            // one without the panel.
            const bool underPanel = x >= 50 && x < 250 && y >= 50 && y < 250;
            if (underPanel)
                EXPECT_EQ(covered[size_t(y * 720 + x)], Rgb(uint8_t(x - 50), uint8_t(y - 50), 200));
            else
                differing += covered[size_t(y * 720 + x)] != plain[size_t(y * 720 + x)];
        }
    EXPECT_EQ(differing, 0) << "the shade or the half-hidden picture changed around the panel";
}
