#pragma once
#include "platform/Render.h"
#include "platform/sdl/PictureParts.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SoftwareBlend.h"
#include "platform/sdl/SoftwareVariants.h"
#include "platform/sdl/TurnedPicture.h"
#include <SDL.h>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Draws the scene walk with an SDL_Renderer whose logical size is the 720 x 1280 canvas.
// Pictures load once per name, when first drawn, from <assetDir>/png/<group>/<name>.pic (what
// the bake step wrote: the picture's file, whether it is opaque and where its content is) or, with
// no such note, from <name>.png. Each label keeps its texture until its text, size, colour or look
// changes, so an idle frame renders no text; a frame the same as the one shown is not drawn again.
class SdlRenderer : public IRenderer {
  public:
    // `present`: show the frame at EndFrame (a window); otherwise only flush it (a surface).
    SdlRenderer(SDL_Renderer* renderer, const std::string& assetDir, bool present);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    // `canvas`: the surface this software renderer draws into; pictures drawn 1:1 then go through
    // our own blender straight into its pixels. Call before the first frame.
    void DrawDirectlyInto(SDL_Surface* canvas);
    // Called at EndFrame instead of presenting (the window scales the finished canvas once);
    // `whole`: the output lost what it showed since the last frame (Invalidate).
    void ShowWith(std::function<void(bool whole)> show) { show_ = std::move(show); }
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame() override;
    void DrawImage(const Image& image, const WorldQuad& quad, Color tint) override;
    void DrawText(const Text& text, const WorldQuad& quad, uint8_t alpha) override;
    void PushClip(const ClipRect& rect) override;
    void PopClip() override;
    void EndFrame() override;
    bool OpaqueArea(const Image& image, const WorldQuad& quad, Color tint, ClipRect& area) override;
    bool NeedsDrawing(uint64_t signature) override;
    void SkipFrame() override;
    void Invalidate() override { shown_ = false, outputLost_ = true; }
    int framesSkipped() const { return framesSkipped_; }

    // After a render-device reset every texture is gone: forget them, they reload on use.
    void DropTextures();

    int textRendersLastFrame() const { return textRendersLastFrame_; }
    long long textRendersTotal() const { return textRendersTotal_; }
    size_t cachedTexts() const { return texts_.size(); }
    size_t loadedPictures() const;
    const FontSet& fonts() const { return fonts_; }
    SDL_Renderer* sdl() const { return renderer_; }

  private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool tried = false;
        bool opaque = false;             // no transparent pixel: drawn without blending when untinted
        std::vector<PicturePart> parts;  // to draw it by at its own size; empty: whole
        SDL_Rect opaqueCore{0, 0, 0, 0}; // the largest opaque rectangle in it
        LazyBlend blend;                 // for our own blender (drawing straight into the canvas)
        TurnedPicture turned;            // its pixels for drawing it turned, from its first turn
        bool turnedTried = false;
    };
    struct CachedText {
        std::string text;
        int size = 0;
        Color color, outline;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        TextBox box;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0; // pixels
        long long lastUsed = 0;    // frame number
        std::vector<PicturePart> parts;
        LazyBlend blend;
    };
    Picture& PictureFor(Sprite sprite);
    // The picture's file and what the bake step noted about it; false when there is no note.
    bool ReadNote(const std::string& name, std::string& file, Picture& p) const;
    // Draws `texture` at `dst` with our own blender (into the canvas) or by its parts; false
    // (nothing drawn) unless that is exactly a 1:1 copy.
    bool DrawOneToOne(SDL_Texture* texture, const BlendPicture* blend, const std::vector<PicturePart>& parts,
                      const SDL_FRect& dst);
    // Draws the picture at its own size, untinted, turned, by our own code straight into the
    // canvas; false (nothing drawn) where that would not be what SDL draws.
    bool DrawTurned(Picture& p, const WorldQuad& q, int tw, int th);
    // Where our own code may draw into the canvas: the innermost clip, or all of it.
    SDL_Rect CanvasClip() const;
    // A straight translucent colour fill blended by our own code straight into the canvas, on
    // the pixels SDL's copy of a fill that size would cover; false (nothing drawn) without one.
    bool BlendFillDirectly(const WorldQuad& q, Color tint);
    SDL_Texture* White(); // a 1 x 1 white texture: turned colour fills
    CachedText& TextFor(const Text& text, TextBox box, int pixelSize);
    void ApplyClip();
    // The frame starts black unless its first picture covers the whole canvas anyway.
    void ClearUnlessCovered(bool covered);
    // Draws a ready-made copy on the software renderer; false when there is none (yet).
    bool DrawVariant(int spriteId, SDL_Texture* source, bool opaque, const WorldQuad& q, Color tint);
    void EvictUnusedTexts();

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
    std::vector<Picture> pictures_; // by sprite id
    SDL_Texture* white_ = nullptr;
    std::unordered_map<const Text*, CachedText> texts_;
    std::unique_ptr<SoftwareVariants> variants_; // only on SDL's software renderer
    SDL_Surface* canvas_ = nullptr;              // drawn into directly by our own blender
    std::function<void(bool)> show_;
    bool outputLost_ = true;
    bool variantsUsable_ = false; // this frame draws 1:1 into the output
    bool mayCoverClear_ = false;  // no letterbox: a full backdrop replaces the clear
    bool pendingClear_ = false;
    std::vector<SDL_Rect> clips_;
    bool clippedAway_ = false; // the clip has no area: skip drawing
    float density_ = 1;        // output pixels per design pixel
    long long frame_ = 0;
    long long lastDrawnFrame_ = 0;
    bool shown_ = false; // the output shows the frame of `shownSignature_`
    uint64_t shownSignature_ = 0;
    int shownW_ = 0, shownH_ = 0;
    int framesSkipped_ = 0;
    int textRenders_ = 0, textRendersLastFrame_ = 0;
    long long textRendersTotal_ = 0;
};
