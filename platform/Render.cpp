/*
 * Draws a scene by walking its object trees twice with the same code. The first walk hashes what
 * the frame would show and lists its pictures; if the renderer says that this hash is already on
 * screen, the frame ends there. Otherwise FindHidden marks the listed pictures that later opaque
 * ones cover, and the second walk draws the rest. The walks share the list by position, so both
 * must meet the same pictures in the same order, and the scene must not change between them. The
 * functions at the end work out where objects lie on the canvas and whether a point hits them.
 */
#include "platform/Render.h"
#include "platform/Scene.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// f must lie in 0..1 so that the channels stay within a byte. Fractions are cut off and alpha is
// kept: a channel of 100 at 0.55 becomes 55.
Color Darken(Color c, float f) {
    return {uint8_t(c.r * f), uint8_t(c.g * f), uint8_t(c.b * f), c.a};
}

// One walk, two uses: the first pass only looks (what the frame holds, and what each picture
// would hide), the second draws what can be seen.
class FrameWalk {
  public:
    // A picture the first pass saw, and whether it is drawn.
    struct Seen {
        const Image* image;
        WorldQuad quad;
        Color tint;
        // True when no mask was open around it. Only such a picture may hide others, as a clipped
        // one may not fill its quad.
        bool unclipped;
        int textsBefore; // labels walked before it
        bool hidden = false;
        // A colour fill partly hidden is drawn as these rectangles around what hides it.
        int pieces = 0;
        ClipRect piece[4];
    };

    FrameWalk(IRenderer& r, std::vector<Seen>& seen, std::vector<ClipRect>& opaque, bool drawing, float alpha,
              int64_t tick)
        : r_(r), seen_(seen), opaque_(opaque), drawing_(drawing), alpha_(alpha), tick_(tick) {}

    // scale comes in by value and ChildQuad turns this copy into the object's own accumulated
    // scale. Siblings therefore each start from their parent's scale, not from one another's.
    void Tree(const GameObject& o, const WorldQuad& parent, Vec2 scale) {
        if (!o.activeSelf()) return;
        const WorldQuad q =
            ChildQuad(parent, scale, o.smoothMotion ? o.DrawnTransform(alpha_, tick_) : o.transform);
        bool clipped = false;
        const Button* button = nullptr;
        // Looked up before the drawing loop, because the button may come after the picture it
        // darkens in the component list.
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<const Button*>(c.get())) button = b;
        for (auto& c : o.components()) {
            const Component* comp = c.get();
            if (auto* img = dynamic_cast<const Image*>(comp)) {
                // Both walks skip the same pictures here, before Image_ counts them, so the second
                // walk's index into the list stays right.
                if (!img->enabled || img->color.a == 0) continue;
                Color tint = img->color;
                if (button && button->pressed)
                    tint = Darken(tint, 0.72f);
                else if (button && !button->interactable)
                    tint = Darken(tint, 0.55f);
                Image_(*img, q, tint);
            } else if (auto* txt = dynamic_cast<const Text*>(comp)) {
                if (txt->enabled && !txt->text().empty()) Text_(*txt, q);
            } else if (dynamic_cast<const Mask*>(comp) && comp->enabled) {
                // The clip holds for the components after the mask and for the object's children;
                // a picture listed before the mask on the same object is not clipped by it.
                const ClipRect clip{q.center.x - q.size.x / 2, q.center.y - q.size.y / 2, q.size.x, q.size.y};
                if (drawing_)
                    r_.PushClip(clip);
                else
                    Quad({{clip.x, clip.y}, {clip.w, clip.h}, 0});
                ++clipDepth_;
                clipped = true;
            }
        }
        for (size_t i = 0; i < o.children().size(); ++i)
            Tree(*o.children()[i], q, scale);
        // The clip closes only after the children are done. The first walk hashes a mark at this
        // point, so that a picture moving from inside a mask to just behind it changes the
        // signature.
        if (clipped) {
            --clipDepth_;
            if (drawing_)
                r_.PopClip();
            else
                Mix(uint64_t(0x3A5D));
        }
    }

    uint64_t signature() const { return hash_; }
    void SetFirstVisibleText(int index) { firstVisibleText_ = index; }
    // The labels before this one lie under an opaque full-canvas picture.
    int firstVisibleText() const { return firstVisibleText_; }

    // Marks the pictures that opaque ones drawn after them hide completely; those found hidden
    // are never asked about (nor loaded). Labels count as seen through: their ink may reach
    // past their box.
    void FindHidden() {
        opaque_.clear();
        firstVisibleText_ = 0;
        // Runs from the topmost picture down, so opaque_ holds only areas that are drawn after the
        // picture being tested.
        for (int i = int(seen_.size()) - 1; i >= 0; --i) {
            Seen& s = seen_[size_t(i)];
            const ClipRect box = Box(s.quad);
            // One area must cover the whole box: two areas that cover it only together do not hide
            // it.
            for (const ClipRect& o : opaque_)
                if (s.quad.rotation == 0 && Inside(box, o)) s.hidden = true;
            if (s.hidden) continue;
            // Only unrotated colour fills are cut; a picture with a sprite is drawn whole or not
            // at all.
            if (!s.image->sprite.valid() && s.quad.rotation == 0) CutAround(s, box, opaque_);
            ClipRect area;
            // A clipped, translucent or rotated picture hides nothing. OpaqueArea is asked last,
            // so the renderer is spared the question for these.
            if (!s.unclipped || s.tint.a != 255 || s.quad.rotation != 0 ||
                !r_.OpaqueArea(*s.image, s.quad, s.tint, area))
                continue;
            // An area over the full 720 x 1280 canvas ends the search: everything listed before it
            // is hidden. This is also the one case in which labels are dropped, by their count up
            // to here.
            if (Inside({0, 0, kCanvasQuad.size.x, kCanvasQuad.size.y}, area)) {
                for (int j = 0; j < i; ++j)
                    seen_[size_t(j)].hidden = true;
                firstVisibleText_ = s.textsBefore;
                return;
            }
            opaque_.push_back(area);
        }
    }

  private:
    static bool Whole(const ClipRect& r) {
        return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) &&
               r.h == std::floor(r.h);
    }
    // A fill blends (or copies) each pixel on its own, so drawing it as the pieces of its box
    // around the largest opaque area over it, all on whole pixels, sets the same pixels.
    static void CutAround(Seen& s, const ClipRect& box, const std::vector<ClipRect>& opaque) {
        if (!Whole(box)) return;
        const ClipRect* best = nullptr;
        // The overlap has to exceed a quarter of the box: for a 100 x 100 fill, more than 2500
        // square pixels.
        float bestArea = box.w * box.h / 4; // not worth it for less
        for (const ClipRect& o : opaque) {
            const float w = std::min(box.x + box.w, o.x + o.w) - std::max(box.x, o.x);
            const float h = std::min(box.y + box.h, o.y + o.h) - std::max(box.y, o.y);
            if (Whole(o) && w > 0 && h > 0 && w * h > bestArea) best = &o, bestArea = w * h;
        }
        if (!best) return;
        const float x0 = std::max(box.x, best->x), x1 = std::min(box.x + box.w, best->x + best->w);
        const float y0 = std::max(box.y, best->y), y1 = std::min(box.y + box.h, best->y + best->h);
        // Strips above and below take the full width, those left and right only the height
        // between, so no pixel is blended twice. A box 0,0,100,100 under an area 20,30,60,50 gives
        // 100x30, 100x20, 20x50 and 20x50: 7000 pixels, which is 10000 less the covered 3000.
        const ClipRect cut[4] = {{box.x, box.y, box.w, y0 - box.y},
                                 {box.x, y1, box.w, box.y + box.h - y1},
                                 {box.x, y0, x0 - box.x, y1 - y0},
                                 {x1, y0, box.x + box.w - x1, y1 - y0}};
        s.pieces = 0;
        for (const ClipRect& c : cut)
            if (c.w > 0 && c.h > 0) s.piece[s.pieces++] = c;
        s.hidden = s.pieces == 0;
    }
    // A negative size, from a mirroring scale, still gives a box with positive sides. Rotation is
    // left out, so callers use the box only for unrotated quads.
    static ClipRect Box(const WorldQuad& q) {
        const float w = std::fabs(q.size.x), h = std::fabs(q.size.y);
        return {q.center.x - w / 2, q.center.y - h / 2, w, h};
    }
    static bool Inside(const ClipRect& in, const ClipRect& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
    }
    void Image_(const Image& img, const WorldQuad& q, Color tint) {
        if (drawing_) {
            // The index moves on for hidden pictures too; otherwise every later picture would take
            // its neighbour's entry.
            const Seen& s = seen_[size_t(images_++)];
            if (s.hidden) return;
            if (s.pieces == 0) r_.DrawImage(img, q, tint);
            for (int i = 0; i < s.pieces; ++i) {
                const ClipRect& c = s.piece[i];
                r_.DrawImage(img, {{c.x + c.w / 2, c.y + c.h / 2}, {c.w, c.h}, 0}, tint);
            }
            return;
        }
        // Sprite id in the upper 32 bits, tint in the lower 32: a button's darkening alone is
        // enough to change the signature.
        Mix(uint64_t(uint32_t(img.sprite.id)) << 32 |
            (uint32_t(tint.r) << 24 | tint.g << 16 | tint.b << 8 | tint.a));
        Quad(q);
        seen_.push_back({&img, q, tint, clipDepth_ == 0, texts_, false, 0, {}});
    }
    void Text_(const Text& txt, const WorldQuad& q) {
        if (drawing_) {
            // With firstVisibleText_ at 3, labels 0, 1 and 2 are counted but not drawn.
            if (texts_++ >= firstVisibleText_) r_.DrawText(txt, q, txt.color().a);
            return;
        }
        ++texts_;
        // By content: a new label may reuse a dead one's address and revision number.
        Mix(uint64_t(std::hash<std::string>{}(txt.text()))); // size_t is 32 bits on wasm
        const Color c = txt.color(), o = txt.outline;
        Mix(uint64_t(c.r) << 56 | uint64_t(c.g) << 48 | uint64_t(c.b) << 40 | uint64_t(c.a) << 32 |
            uint32_t(o.r) << 24 | o.g << 16 | o.b << 8 | o.a);
        Mix(uint64_t(txt.fontSize()) << 8 | uint64_t(txt.bold) << 4 | uint64_t(txt.align));
        // The label's own size before scaling, in 64ths of a unit; the quad hashed below holds the
        // size after scaling.
        Mix(uint64_t(txt.gameObject ? txt.gameObject->transform.size.x * 64 : 0) << 32 |
            uint32_t(txt.gameObject ? txt.gameObject->transform.size.y * 64 : 0));
        Quad(q);
    }
    void Quad(const WorldQuad& q) {
        Mix(q.center.x), Mix(q.center.y), Mix(q.size.x), Mix(q.size.y), Mix(q.rotation);
    }
    // Hashes the exact bits, so even the smallest movement counts as a new frame.
    void Mix(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(uint64_t(bits));
    }
    // Each step depends on the hash so far, so the same pictures in another order give another
    // signature. Integer arguments need the cast to uint64_t: a plain int would be ambiguous
    // between the two overloads.
    void Mix(uint64_t v) { hash_ = (hash_ ^ v) * 0x100000001B3ull + (hash_ >> 29); }

    IRenderer& r_;
    std::vector<Seen>& seen_;
    std::vector<ClipRect>& opaque_; // the opaque areas found so far in FindHidden
    bool drawing_;
    float alpha_; // how far into the tick after `tick_` the frame is
    int64_t tick_;
    int images_ = 0, texts_ = 0, clipDepth_ = 0, firstVisibleText_ = 0;
    uint64_t hash_ = 0xCBF29CE484222325ull;
};
} // namespace

// Defined here because Seen is local to this source. The renderer's constructor and destructor
// follow it, since the unique_ptr needs the complete type to delete it.
struct IRenderer::WalkScratch {
    std::vector<FrameWalk::Seen> seen;
    std::vector<ClipRect> opaque;
};

IRenderer::IRenderer() = default;
IRenderer::~IRenderer() = default;

IRenderer::WalkScratch& IRenderer::walkScratch() {
    if (!walkScratch_) walkScratch_ = std::make_unique<WalkScratch>();
    return *walkScratch_;
}

void RenderScene(const Scene& scene, IRenderer& renderer, float betweenTicks) {
    const auto& roots = scene.RootsInDrawOrder();
    auto& scratch = renderer.walkScratch();
    std::vector<FrameWalk::Seen>& seen = scratch.seen;
    // Clearing keeps the capacity, so later frames reuse the memory.
    seen.clear();
    FrameWalk look(renderer, seen, scratch.opaque, false, betweenTicks, scene.lastTick());
    for (GameObject* root : roots)
        look.Tree(*root, kCanvasQuad, {1, 1});
    if (!renderer.NeedsDrawing(look.signature())) {
        renderer.SkipFrame();
        return;
    }
    renderer.BeginFrame();
    // Done only for a frame that is really drawn; a skipped one asks nothing about opaque areas.
    look.FindHidden();
    FrameWalk draw(renderer, seen, scratch.opaque, true, betweenTicks, scene.lastTick());
    // The second walk is a new object with its counters at zero, so the label limit has to be
    // handed over.
    draw.SetFirstVisibleText(look.firstVisibleText());
    for (GameObject* root : roots)
        draw.Tree(*root, kCanvasQuad, {1, 1});
    renderer.EndFrame();
}

// The position uses the parent's scale and the size the child's, so scale may change only after
// the centre is computed. With scale 2 coming in, localPosition.x 5, localScale 3 and size 10, the
// offset is 10, the new scale 6 and the size 60. Under a parent at (100,100) turned by 90 degrees,
// a scaled offset of (10,0) lands at (100,110).
WorldQuad ChildQuad(const WorldQuad& parent, Vec2& scale, const Transform& t) {
    const float r = parent.rotation * kDegToRad;
    const float lx = t.localPosition.x * scale.x, ly = t.localPosition.y * scale.y;
    WorldQuad q;
    q.center = {parent.center.x + lx * std::cos(r) - ly * std::sin(r),
                parent.center.y + lx * std::sin(r) + ly * std::cos(r)};
    scale = {scale.x * t.localScale.x, scale.y * t.localScale.y};
    q.size = {t.size.x * scale.x, t.size.y * scale.y};
    q.rotation = parent.rotation - t.localRotation; // local: counter-clockwise; world: clockwise
    return q;
}

namespace {
// Recurses to the root first, which sets scale to 1, and then applies one transform per level on
// the way back. It uses the plain transform, not the in-between position of a smooth mover.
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

// Turns the point back by the quad's rotation and compares it with half the size; the edges count
// as inside. For a 100 x 20 quad at the origin turned by 90 degrees, the point (0,40) becomes
// (40,0) and is inside.
bool QuadContains(const WorldQuad& quad, Vec2 p) {
    const float r = -quad.rotation * kDegToRad;
    const float dx = p.x - quad.center.x, dy = p.y - quad.center.y;
    const float lx = dx * std::cos(r) - dy * std::sin(r), ly = dx * std::sin(r) + dy * std::cos(r);
    return std::fabs(lx) <= quad.size.x / 2 && std::fabs(ly) <= quad.size.y / 2;
}
