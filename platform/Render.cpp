#include "platform/Render.h"
#include "platform/Scene.h"
#include <cmath>
#include <vector>

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color Darken(Color c, float f) {
    return {uint8_t(c.r * f), uint8_t(c.g * f), uint8_t(c.b * f), c.a};
}

void DrawTree(const GameObject& o, const WorldQuad& parent, Vec2 scale, IRenderer& r) {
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
            r.DrawImage(*img, q, tint);
        } else if (auto* txt = dynamic_cast<const Text*>(comp)) {
            if (txt->enabled && !txt->text().empty()) r.DrawText(*txt, q, txt->color().a);
        } else if (dynamic_cast<const Mask*>(comp) && comp->enabled) {
            r.PushClip({q.center.x - q.size.x / 2, q.center.y - q.size.y / 2, q.size.x, q.size.y});
            clipped = true;
        }
    }
    for (size_t i = 0; i < o.children().size(); ++i) DrawTree(*o.children()[i], q, scale, r);
    if (clipped) r.PopClip();
}
} // namespace

void RenderScene(const Scene& scene, IRenderer& renderer) {
    const auto& roots = scene.RootsInDrawOrder();
    renderer.BeginFrame();
    for (GameObject* root : roots) DrawTree(*root, kCanvasQuad, {1, 1}, renderer);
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
