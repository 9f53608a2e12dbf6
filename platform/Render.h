#pragma once
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include <cstdint>
#include <memory>

class Scene;

// Where an object lands on the 720 x 1280 canvas after its parents' transforms.
struct WorldQuad {
    Vec2 center;
    Vec2 size;      // after scale
    float rotation; // degrees, clockwise on screen (what SDL_RenderCopyEx takes)
};

struct ClipRect {
    float x, y, w, h;
};

// What a backend draws with. The scene walk (RenderScene) decides what to draw and in which
// order, so every backend draws the same frame.
class IRenderer {
  public:
    IRenderer();
    virtual ~IRenderer();
    virtual void BeginFrame() = 0;
    virtual void DrawImage(const Image& image, const WorldQuad& quad, Color tint) = 0;
    virtual void DrawText(const Text& text, const WorldQuad& quad, uint8_t alpha) = 0;
    virtual void PushClip(const ClipRect& rect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

    // The canvas rectangle in which `image`, drawn unclipped at `quad` in `tint`, replaces every
    // pixel: what lies wholly inside it before it is not drawn at all. False: no such area.
    virtual bool OpaqueArea(const Image& image, const WorldQuad& quad, Color tint, ClipRect& area) {
        (void)image, (void)quad, (void)tint, (void)area;
        return false;
    }
    // `signature` sums up everything the frame would draw. False when the output already shows
    // exactly that frame: RenderScene then calls SkipFrame instead of drawing.
    virtual bool NeedsDrawing(uint64_t signature) {
        (void)signature;
        return true;
    }
    virtual void SkipFrame() {}
    // The output lost what it showed (a window exposed, a benchmark timing the drawing): draw
    // the next frame even when it is the same.
    virtual void Invalidate() {}

    // The scene walk's lists, kept from frame to frame so a frame allocates nothing.
    struct WalkScratch;
    WalkScratch& walkScratch();

  private:
    std::unique_ptr<WalkScratch> walkScratch_;
};

// Draws the active trees: roots by layer, parents before children, siblings in order.
// `betweenTicks` < 1: the frame lies that part of a tick past the scene's last tick, and smooth
// movers are drawn that far between their positions before and after it (the window's real-time
// clock); 1 draws everything where it is (a stepped clock, screenshots).
void RenderScene(const Scene& scene, IRenderer& renderer, float betweenTicks = 1);

// The canvas itself, the parent of every root.
inline constexpr WorldQuad kCanvasQuad{{0, 0}, {720, 1280}, 0};
// A child's quad from its parent's quad and accumulated scale; `scale` becomes the child's.
WorldQuad ChildQuad(const WorldQuad& parent, Vec2& scale, const Transform& child);
// The object's quad on the canvas (walks up its parents).
WorldQuad WorldQuadOf(const GameObject& object);
bool QuadContains(const WorldQuad& quad, Vec2 point);
