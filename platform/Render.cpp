#include "platform/Render.h"
#include "platform/Scene.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color Darken(Color c, float f) {
    return {uint8_t(c.r * f), uint8_t(c.g * f), uint8_t(c.b * f), c.a};
}

// One walk, two uses: the first pass only looks (what the frame holds, and the last picture
// that hides everything before it), the second draws what can be seen.
class FrameWalk {
public:
    FrameWalk(IRenderer& r, bool drawing, int firstVisible) : r_(r), drawing_(drawing), firstVisible_(firstVisible) {}

    void Tree(const GameObject& o, const WorldQuad& parent, Vec2 scale) {
        if (!o.activeSelf()) return;
        const WorldQuad q = ChildQuad(parent, scale, o.transform);
        bool clipped = false;
        const Button* button = nullptr;
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<const Button*>(c.get())) button = b;
        for (auto& c : o.components()) {
            const Component* comp = c.get();
            if (auto* img = dynamic_cast<const Image*>(comp)) {
                if (!img->enabled || img->color.a == 0) continue;
                Color tint = img->color;
                if (button && button->pressed) tint = Darken(tint, 0.72f);
                else if (button && !button->interactable) tint = Darken(tint, 0.55f);
                Image_(*img, q, tint);
            } else if (auto* txt = dynamic_cast<const Text*>(comp)) {
                if (txt->enabled && !txt->text().empty()) Text_(*txt, q);
            } else if (dynamic_cast<const Mask*>(comp) && comp->enabled) {
                const ClipRect clip{q.center.x - q.size.x / 2, q.center.y - q.size.y / 2, q.size.x, q.size.y};
                if (drawing_) r_.PushClip(clip);
                else Quad({{clip.x, clip.y}, {clip.w, clip.h}, 0});
                ++clipDepth_;
                clipped = true;
            }
        }
        for (size_t i = 0; i < o.children().size(); ++i) Tree(*o.children()[i], q, scale);
        if (clipped) {
            --clipDepth_;
            if (drawing_) r_.PopClip();
            else Mix(uint64_t(0x3A5D));
        }
    }

    uint64_t signature() const { return hash_; }
    int lastCover() const { return lastCover_; }

private:
    static bool OverCanvas(const WorldQuad& q) {
        const float w = std::fabs(q.size.x), h = std::fabs(q.size.y);
        return q.rotation == 0 && q.center.x - w / 2 <= 0 && q.center.y - h / 2 <= 0 &&
               q.center.x + w / 2 >= kCanvasQuad.size.x && q.center.y + h / 2 >= kCanvasQuad.size.y;
    }
    void Image_(const Image& img, const WorldQuad& q, Color tint) {
        const int index = draws_++;
        if (drawing_) {
            if (index >= firstVisible_) r_.DrawImage(img, q, tint);
            return;
        }
        Mix(uint64_t(uint32_t(img.sprite.id)) << 32 | (uint32_t(tint.r) << 24 | tint.g << 16 | tint.b << 8 | tint.a));
        Quad(q);
        if (clipDepth_ == 0 && tint.a == 255 && OverCanvas(q) && r_.CoversCanvas(img, q, tint)) lastCover_ = index;
    }
    void Text_(const Text& txt, const WorldQuad& q) {
        const int index = draws_++;
        if (drawing_) {
            if (index >= firstVisible_) r_.DrawText(txt, q, txt.color().a);
            return;
        }
        // By content: a new label may reuse a dead one's address and revision number.
        Mix(std::hash<std::string>{}(txt.text()));
        const Color c = txt.color(), o = txt.outline;
        Mix(uint64_t(c.r) << 56 | uint64_t(c.g) << 48 | uint64_t(c.b) << 40 | uint64_t(c.a) << 32 |
            uint32_t(o.r) << 24 | o.g << 16 | o.b << 8 | o.a);
        Mix(uint64_t(txt.fontSize()) << 8 | uint64_t(txt.bold) << 4 | uint64_t(txt.align));
        Mix(uint64_t(txt.gameObject ? txt.gameObject->transform.size.x * 64 : 0) << 32 |
            uint32_t(txt.gameObject ? txt.gameObject->transform.size.y * 64 : 0));
        Quad(q);
    }
    void Quad(const WorldQuad& q) {
        Mix(q.center.x), Mix(q.center.y), Mix(q.size.x), Mix(q.size.y), Mix(q.rotation);
    }
    void Mix(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(uint64_t(bits));
    }
    void Mix(uint64_t v) { hash_ = (hash_ ^ v) * 0x100000001B3ull + (hash_ >> 29); }

    IRenderer& r_;
    bool drawing_;
    int firstVisible_;
    int draws_ = 0, clipDepth_ = 0, lastCover_ = 0;
    uint64_t hash_ = 0xCBF29CE484222325ull;
};
} // namespace

void RenderScene(const Scene& scene, IRenderer& renderer) {
    static thread_local std::vector<GameObject*> roots;
    scene.RootsInDrawOrder(roots);
    FrameWalk look(renderer, false, 0);
    for (GameObject* root : roots) look.Tree(*root, kCanvasQuad, {1, 1});
    if (!renderer.NeedsDrawing(look.signature())) {
        renderer.SkipFrame();
        return;
    }
    renderer.BeginFrame();
    FrameWalk draw(renderer, true, look.lastCover());
    for (GameObject* root : roots) draw.Tree(*root, kCanvasQuad, {1, 1});
    renderer.EndFrame();
}

WorldQuad ChildQuad(const WorldQuad& parent, Vec2& scale, const Transform& t) {
    const float r = parent.rotation * kDegToRad;
    const float lx = t.localPosition.x * scale.x, ly = t.localPosition.y * scale.y;
    WorldQuad q;
    q.center = {parent.center.x + lx * std::cos(r) - ly * std::sin(r),
                parent.center.y + lx * std::sin(r) + ly * std::cos(r)};
    scale = {scale.x * t.localScale.x, scale.y * t.localScale.y};
    q.size = {t.size.x * scale.x, t.size.y * scale.y};
    q.rotation = parent.rotation - t.localRotation;  // local: counter-clockwise; world: clockwise
    return q;
}

namespace {
WorldQuad QuadWithScale(const GameObject& o, Vec2& scale) {
    if (!o.parent()) {
        scale = {1, 1};
        return ChildQuad(kCanvasQuad, scale, o.transform);
    }
    const WorldQuad parent = QuadWithScale(*o.parent(), scale);
    return ChildQuad(parent, scale, o.transform);
}
} // namespace

WorldQuad WorldQuadOf(const GameObject& object) {
    Vec2 scale;
    return QuadWithScale(object, scale);
}

bool QuadContains(const WorldQuad& quad, Vec2 p) {
    const float r = -quad.rotation * kDegToRad;
    const float dx = p.x - quad.center.x, dy = p.y - quad.center.y;
    const float lx = dx * std::cos(r) - dy * std::sin(r), ly = dx * std::sin(r) + dy * std::cos(r);
    return std::fabs(lx) <= quad.size.x / 2 && std::fabs(ly) <= quad.size.y / 2;
}
