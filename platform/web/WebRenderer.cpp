#include "platform/web/WebRenderer.h"
#include "platform/Log.h"
#include <algorithm>
#include <cmath>
#include <emscripten.h>

// The drawing itself lives in the page (web/backend.js, the `slotgame` object).
EM_JS(double, js_begin_frame, (), { return slotgame.beginFrame(); });
EM_JS(int, js_picture, (const char* name), { return slotgame.picture(UTF8ToString(name)); });
EM_JS(void, js_draw_picture, (int picture, float cx, float cy, float w, float h, float degrees, int r, int g, int b, int a),
      { slotgame.drawPicture(picture, cx, cy, w, h, degrees, r, g, b, a); });
EM_JS(void, js_fill, (float cx, float cy, float w, float h, float degrees, int r, int g, int b, int a),
      { slotgame.fill(cx, cy, w, h, degrees, r, g, b, a); });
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
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr long long kEvictAfterFrames = 300;  // a label unseen this long gives its canvas back
constexpr long long kEvictEvery = 60;
constexpr int kMissing = -1, kUnknown = -2;

bool SameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
int Packed(Color c) { return int((uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a); }
// The house style's outline thickness, as the desktop draws it.
int OutlineFor(int pixelSize) { return std::max(1, (pixelSize + 8) / 16); }
} // namespace

WebRenderer::WebRenderer() = default;

WebRenderer::~WebRenderer() {
    for (auto& [key, t] : texts_)
        if (t.handle) js_drop_text(t.handle);
}

void WebRenderer::BeginFrame() {
    density_ = std::max(0.25f, float(js_begin_frame()));
    clipDepth_ = 0;
    textRenders_ = 0;
}

void WebRenderer::EndFrame() {
    while (clipDepth_ > 0) PopClip();
    textRendersLastFrame_ = textRenders_;
    textRendersTotal_ += textRenders_;
    if (++frame_ % kEvictEvery == 0) EvictUnusedTexts();
}

void WebRenderer::EvictUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            if (it->second.handle) js_drop_text(it->second.handle);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

int WebRenderer::PictureFor(Sprite sprite, const GameObject* owner) {
    if (size_t(sprite.id) >= pictures_.size()) pictures_.resize(size_t(sprite.id) + 1, kUnknown);
    int& p = pictures_[size_t(sprite.id)];
    if (p != kUnknown) return p;
    // A layout may name no picture yet (a reel cell before its first symbol): nothing to draw.
    if (sprite.name().empty()) return p = kMissing;
    p = js_picture(sprite.name().c_str());
    if (p < 0) {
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

WebRenderer::CachedText& WebRenderer::TextFor(const Text& text, int boxW, int boxH, int pixelSize) {
    CachedText& c = texts_[&text];
    c.lastUsed = frame_;
    // Compared by content, not by revision: a fade changes only the alpha, which the drawing
    // applies, and a new label at a dead one's address must not inherit its picture.
    const bool same = c.size == pixelSize && SameRgb(c.color, text.color()) && c.outline == text.outline &&
                      c.bold == text.bold && c.align == text.align && c.boxW == boxW && c.boxH == boxH &&
                      c.text == text.text();
    if (same) return c;
    if (c.handle) js_drop_text(c.handle);
    c = CachedText{text.text(), pixelSize, text.color(), text.outline, text.bold, text.align, boxW, boxH, 0, 0, 0, frame_};
    ++textRenders_;
    if (text.text().empty()) return c;
    Color fill = text.color();
    fill.a = 255;  // the whole label fades at drawing time
    int size[2] = {0, 0};
    c.handle = js_render_text(text.text().c_str(), pixelSize, text.bold, Packed(fill), Packed(text.outline),
                              OutlineFor(pixelSize), int(text.align), boxW, boxH, size);
    c.width = size[0];
    c.height = size[1];
    return c;
}

void WebRenderer::DrawText(const Text& text, const WorldQuad& q, uint8_t alpha) {
    if (alpha == 0 || !text.gameObject) return;
    // Rasterised at the output's pixel density, so it is sharp on a 3x phone; the object's own
    // scale (a pop-up growing) stretches the finished picture.
    const Vec2 size = text.gameObject->transform.size;
    const float sx = size.x > 0 ? q.size.x / size.x : 1.0f, sy = size.y > 0 ? q.size.y / size.y : 1.0f;
    const int boxW = int(std::lround(size.x * density_)), boxH = int(std::lround(size.y * density_));
    const int pixelSize = std::max(1, int(std::lround(float(text.fontSize()) * density_)));
    CachedText& c = TextFor(text, boxW, boxH, pixelSize);
    if (!c.handle) return;
    const float w = float(c.width) / density_ * sx, h = float(c.height) / density_ * sy;
    // Left and right alignment shift the label along the object's own (possibly turned) x axis.
    const float halfW = std::fabs(q.size.x) / 2, halfTex = std::fabs(w) / 2;
    const float along = text.align == TextAlign::Left    ? -halfW + halfTex
                        : text.align == TextAlign::Right ? halfW - halfTex
                                                         : 0.0f;
    const float r = q.rotation * kDegToRad;
    js_draw_text(c.handle, q.center.x + along * std::cos(r), q.center.y + along * std::sin(r), w, h, q.rotation, alpha);
}

void WebRenderer::PushClip(const ClipRect& rect) {
    ++clipDepth_;
    js_push_clip(rect.x, rect.y, rect.w, rect.h);
}

void WebRenderer::PopClip() {
    if (clipDepth_ == 0) return;
    --clipDepth_;
    js_pop_clip();
}
