#pragma once
#include "platform/Widgets.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <string>
#include <tuple>

// The game font at every pixel size the labels ask for.
class FontSet {
  public:
    // Opens <assetDir>/fonts/GameFont.otf (and GameFont-Bold.otf when there is one); without
    // them, the system's Noto Sans CJK TC, so that a build without the art still shows text.
    explicit FontSet(const std::string& assetDir);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool ok() const { return !regular_.path.empty(); }
    // The file the regular face came from ("" when none was found).
    const std::string& source() const { return regular_.path; }
    // The font at a pixel size, bold or not, with an outline of `outline` pixels; nullptr when
    // no font could be opened.
    TTF_Font* Get(int pixelSize, bool bold, int outline);

  private:
    struct Face {
        std::string path; // "" when there is none
        int index = 0;
    };

    Face regular_, bold_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
};

struct TextBox {
    int width = 0, height = 0; // pixels; 0 = unbounded
};

// Renders a label as one ARGB picture: lines split at '\n', each aligned within the block, an
// outline when `outline` is opaque, in `fill` colour at full alpha (the caller fades the whole
// texture). The size shrinks until the block fits `box`. nullptr for an empty text or no font.
SDL_Surface* RasterizeText(FontSet& fonts, const std::string& text, int pixelSize, bool bold, Color fill,
                           Color outline, TextAlign align, TextBox box);

// The outline thickness of the house style at a pixel size.
int OutlineFor(int pixelSize);
