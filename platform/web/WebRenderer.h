#pragma once
#include "platform/LabelCache.h"
#include "platform/Render.h"
#include <string>
#include <vector>

// Draws the scene walk on the page's canvas with Canvas 2D: the 720 x 1280 canvas letterboxed
// into the viewport at the device's pixel ratio. Pictures are the baked PNGs the page loaded
// before the game started; the labels are rasterised on canvases of their own (LabelCache). The
// page gathers a frame's draws and makes them at EndFrame, from a still canvas of what has not
// changed at the frame's start (web/backend.js).
class WebRenderer : public IRenderer {
  public:
    WebRenderer();
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void BeginFrame() override;
    void DrawImage(const Image& image, const WorldQuad& quad, Color tint) override;
    void DrawText(const Text& text, const WorldQuad& quad, uint8_t alpha) override;
    void PushClip(const ClipRect& rect) override;
    void PopClip() override;
    void EndFrame() override;

    int textRendersLastFrame() const { return labels_.rendersLastFrame(); }
    long long textRendersTotal() const { return labels_.rendersTotal(); }
    size_t cachedTexts() const { return labels_.size(); }
    float density() const { return density_; }

  private:
    int PictureFor(Sprite sprite, const GameObject* owner); // the page's picture, or -1

    std::vector<int> pictures_; // by sprite id: the page's picture, -1 missing, -2 not looked up
    LabelCache<int> labels_;    // the page's canvas of each label; 0: nothing to draw
    int clipDepth_ = 0;
    float density_ = 1; // output pixels per design pixel
};
