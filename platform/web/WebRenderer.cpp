/*
 * Turns the engine's drawing calls into calls on the page's slotgame object and keeps only the
 * numbers the page gives for its pictures and labels. BeginFrame comes first, because it takes the
 * output density DrawText scales by; EndFrame comes last, closing open clips and having the page
 * draw before the label cache lets go of labels. A sprite's picture number is looked up once and
 * kept across frames, while a label is rasterised only when the cache reports it as fresh.
 */
#include "platform/web/WebRenderer.h"
#include "platform/Log.h"
#include <algorithm>
#include <cmath>
#include <emscripten.h>

// The drawing itself lives in the page (web/backend.js, the `slotgame` object).
// JavaScript inside: kept as written.
// clang-format off
EM_JS(double, js_begin_frame, (), { return slotgame.beginFrame(); });
EM_JS(void, js_end_frame, (), { slotgame.endFrame(); });
EM_JS(int, js_picture, (const char* name), { return slotgame.picture(UTF8ToString(name)); });
EM_JS(void, js_draw_picture, (int picture, float cx, float cy, float w, float h, float degrees, int r, int g, int b, int a),
      { slotgame.drawPicture(picture, cx, cy, w, h, degrees, r, g, b, a); });
EM_JS(void, js_fill, (float cx, float cy, float w, float h, float degrees, int r, int g, int b, int a),
      { slotgame.fill(cx, cy, w, h, degrees, r, g, b, a); });
// Returns the label's handle and writes its width and height through size, which must point at two
// ints; the shift by 2 turns that byte address into an index of HEAP32.
EM_JS(int, js_render_text,
      (const char* text, int pixelSize, int bold, int fill, int outline, int outlinePx, int align, int boxW, int boxH, int* size),
      {
          const c = slotgame.renderText(UTF8ToString(text), pixelSize, !!bold, fill >>> 0, outline >>> 0, outlinePx, align,
                                        boxW, boxH);
          HEAP32[size >> 2] = c.width;
          HEAP32[(size >> 2) + 1] = c.height;
          return c.handle;
      });
EM_JS(void, js_draw_text, (int handle, float cx, float cy, float w, float h, float degrees, int alpha),
      { slotgame.drawText(handle, cx, cy, w, h, degrees, alpha); });
EM_JS(void, js_drop_text, (int handle), { slotgame.dropText(handle); });
EM_JS(void, js_push_clip, (float x, float y, float w, float h), { slotgame.pushClip(x, y, w, h); });
EM_JS(void, js_pop_clip, (), { slotgame.popClip(); });

namespace {
constexpr int kMissing = -1, kUnknown = -2;
const auto kDropText = [](int handle) { js_drop_text(handle); };

// Red ends up in the top byte, so a red of 128 or more makes the int negative: 255, 128, 0, 255
// packs to 0xFF8000FF, which is -8388353. The >>> 0 in js_render_text makes it unsigned again.
int Packed(Color c) { return int((uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a); }
// The house style's outline thickness, as the desktop draws it.
int OutlineFor(int pixelSize) { return std::max(1, (pixelSize + 8) / 16); }
} // namespace

WebRenderer::WebRenderer() = default;

WebRenderer::~WebRenderer() { labels_.Clear(kDropText); }

void WebRenderer::BeginFrame() {
    // The floor keeps DrawText's divisions by the density finite even if the page reports 0.
    density_ = std::max(0.25f, float(js_begin_frame()));
    clipDepth_ = 0;
    labels_.BeginFrame();
}

void WebRenderer::EndFrame() {
    while (clipDepth_ > 0) PopClip();
    js_end_frame(); // the page makes the frame's draws now, before unused labels go
    labels_.EndFrame(kDropText);
}

int WebRenderer::PictureFor(Sprite sprite, const GameObject* owner) {
    // Growing comes before the reference below is taken, since a resize may move the elements.
    // With 3 entries, sprite id 7 grows the table to 8, the new ones not looked up yet.
    if (size_t(sprite.id) >= pictures_.size()) pictures_.resize(size_t(sprite.id) + 1, kUnknown);
    int& p = pictures_[size_t(sprite.id)];
    if (p != kUnknown) return p;
    // A layout may name no picture yet (a reel cell before its first symbol): nothing to draw.
    if (sprite.name().empty()) return p = kMissing;
    p = js_picture(sprite.name().c_str());
    if (p < 0) {
        // Any negative answer is stored as -1, so it can't be read as "not looked up"; the lookup
        // and the log line then happen once per sprite, not every frame.
        p = kMissing;
        Log::Error("picture \"" + sprite.name() + "\" of " + (owner ? owner->Path() : std::string("?")) +
                   " is missing from the page's assets; it draws as nothing");
    }
    return p;
}

void WebRenderer::DrawImage(const Image& image, const WorldQuad& q, Color tint) {
    if (!image.sprite.valid()) {
        js_fill(q.center.x, q.center.y, q.size.x, q.size.y, q.rotation, tint.r, tint.g, tint.b, tint.a);
        return;
    }
    const int picture = PictureFor(image.sprite, image.gameObject);
    if (picture < 0) return;
    js_draw_picture(picture, q.center.x, q.center.y, q.size.x, q.size.y, q.rotation, tint.r, tint.g, tint.b, tint.a);
}

void WebRenderer::DrawText(const Text& text, const WorldQuad& q, uint8_t alpha) {
    if (alpha == 0 || !text.gameObject) return;
    // Rasterised at the output's pixel density, so it is sharp on a 3x phone; the object's own
    // scale (a pop-up growing) stretches the finished picture.
    const Vec2 size = text.gameObject->transform.size;
    // A side of 0 gets scale 1 instead of a division by zero. At density 2, a 200 wide object is
    // rasterised in a 400 wide box; if its quad is now 300 wide, sx is 1.5 and a 400 wide picture
    // is drawn 400 / 2 * 1.5 = 300 wide.
    const float sx = size.x > 0 ? q.size.x / size.x : 1.0f, sy = size.y > 0 ? q.size.y / size.y : 1.0f;
    const int boxW = int(std::lround(size.x * density_)), boxH = int(std::lround(size.y * density_));
    const int pixelSize = std::max(1, int(std::lround(float(text.fontSize()) * density_)));
    bool fresh = false;
    auto& c = labels_.Find(text, pixelSize, boxW, boxH, fresh, kDropText);
    if (fresh && !text.text().empty()) {
        Color fill = text.color();
        fill.a = 255;  // the whole label fades at drawing time
        int made[2] = {0, 0};
        c.picture = js_render_text(text.text().c_str(), pixelSize, text.bold, Packed(fill), Packed(text.outline),
                                   OutlineFor(pixelSize), int(text.align), boxW, boxH, made);
        c.width = made[0];
        c.height = made[1];
    }
    if (!c.picture) return;
    const float w = float(c.width) / density_ * sx, h = float(c.height) / density_ * sy;
    const Vec2 centre = LabelCentre(q, w, text.align);
    js_draw_text(c.picture, centre.x, centre.y, w, h, q.rotation, alpha);
}

void WebRenderer::PushClip(const ClipRect& rect) {
    ++clipDepth_;
    js_push_clip(rect.x, rect.y, rect.w, rect.h);
}

void WebRenderer::PopClip() {
    // A pop without a push is ignored, so the page's clips stay matched with clipDepth_.
    if (clipDepth_ == 0) return;
    --clipDepth_;
    js_pop_clip();
}

// clang-format on
