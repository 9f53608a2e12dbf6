#pragma once
#include "platform/LabelCache.h"
#include "platform/Render.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SoftwareVariants.h"
#include <memory>
#include <SDL.h>
#include <string>
#include <unordered_map>
#include <vector>

// Draws the scene walk with an SDL_Renderer whose logical size is the 720 x 1280 canvas.
// Pictures load once per name from <assetDir>/png/<group>/<name>.png; labels keep their textures
// in a LabelCache.
class SdlRenderer : public IRenderer {
public:
    // `present`: show the frame at EndFrame (a window); otherwise only flush it (a surface).
    SdlRenderer(SDL_Renderer* renderer, const std::string& assetDir, bool present);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame() override;
    void DrawImage(const Image& image, const WorldQuad& quad, Color tint) override;
    void DrawText(const Text& text, const WorldQuad& quad, uint8_t alpha) override;
    void PushClip(const ClipRect& rect) override;
    void PopClip() override;
    void EndFrame() override;

    // After a render-device reset every texture is gone: forget them, they reload on use.
    void DropTextures();

    int textRendersLastFrame() const { return labels_.rendersLastFrame(); }
    long long textRendersTotal() const { return labels_.rendersTotal(); }
    size_t cachedTexts() const { return labels_.size(); }
    size_t loadedPictures() const;
    const FontSet& fonts() const { return fonts_; }
    SDL_Renderer* sdl() const { return renderer_; }

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool tried = false;
        bool opaque = false;  // no transparent pixel: drawn without blending when untinted
    };
    Picture& PictureFor(Sprite sprite);
    SDL_Texture* White();  // a 1 x 1 white texture: turned colour fills
    void ApplyClip();
    // The frame starts black unless its first picture covers the whole canvas anyway.
    void ClearUnlessCovered(bool covered);
    // Draws a ready-made copy on the software renderer; false when there is none (yet).
    bool DrawVariant(int spriteId, SDL_Texture* source, bool opaque, const WorldQuad& q, Color tint);

    // SDL_ttf stays up for as long as the fonts: it is declared before them, so it goes after.
    struct TtfLibrary {
        TtfLibrary();
        ~TtfLibrary();
    };

    SDL_Renderer* renderer_;
    std::string assetDir_;
    bool present_;
    TtfLibrary ttf_;
    FontSet fonts_;
    std::vector<Picture> pictures_;  // by sprite id
    SDL_Texture* white_ = nullptr;
    LabelCache<SDL_Texture*> labels_;
    std::unique_ptr<SoftwareVariants> variants_;  // only on SDL's software renderer
    bool variantsUsable_ = false;                 // this frame draws 1:1 into the output
    bool mayCoverClear_ = false;                  // no letterbox: a full backdrop replaces the clear
    bool pendingClear_ = false;
    std::vector<SDL_Rect> clips_;
    bool clippedAway_ = false;  // the clip has no area: skip drawing
    float density_ = 1;         // output pixels per design pixel
};
