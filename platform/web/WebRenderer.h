#pragma once
#include "platform/Render.h"
#include <string>
#include <unordered_map>
#include <vector>

// Draws the scene walk on the page's canvas with Canvas 2D: the 720 x 1280 canvas letterboxed
// into the viewport at the device's pixel ratio. Pictures are the baked PNGs the page loaded
// before the game started; each label keeps its rasterised canvas until its text, size, colour
// or look changes, so an idle frame renders no text.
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

    int textRendersLastFrame() const { return textRendersLastFrame_; }
    long long textRendersTotal() const { return textRendersTotal_; }
    size_t cachedTexts() const { return texts_.size(); }
    float density() const { return density_; }

private:
    struct CachedText {
        std::string text;
        int size = 0;
        Color color, outline;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        int boxW = 0, boxH = 0;
        int handle = 0;             // the page's canvas for it; 0: nothing to draw
        int width = 0, height = 0;  // output pixels
        long long lastUsed = 0;     // frame number
    };
    int PictureFor(Sprite sprite, const GameObject* owner);  // the page's picture, or -1
    CachedText& TextFor(const Text& text, int boxW, int boxH, int pixelSize);
    void EvictUnusedTexts();

    std::vector<int> pictures_;  // by sprite id: the page's picture, -1 missing, -2 not looked up
    std::unordered_map<const Text*, CachedText> texts_;
    int clipDepth_ = 0;
    float density_ = 1;  // output pixels per design pixel
    long long frame_ = 0;
    int textRenders_ = 0, textRendersLastFrame_ = 0;
    long long textRendersTotal_ = 0;
};
