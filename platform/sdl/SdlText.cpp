/*
 * Turns UTF-8 text into one ARGB8888 surface that holds all its lines, shrunk to fit a box and
 * optionally rimmed with an outline. RasterizeText splits the text, measures it at falling sizes
 * until it fits, then renders each line and composites it into the block. Its fonts come from
 * FontSet, which opens one for each combination of size, boldness and outline width and keeps it
 * until destroyed. SDL_ttf must therefore be up before the first font is opened and stay up until
 * the FontSet is gone.
 */
#include "platform/sdl/SdlText.h"
#include "platform/Log.h"
#include <algorithm>
#include <filesystem>

namespace {
constexpr const char* kSystemCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kSystemCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kSystemCjkFace = 3; // Noto Sans CJK TC inside the collection
// Shrinking stops here: text that still does not fit comes out larger than its box.
constexpr int kMinPixelSize = 8;

// The error_code overload does not throw, so a path that cannot be examined counts as absent.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Keeps empty lines: "a\n" gives "a" and "". The result has at least one entry, so the
// lines.size() - 1 in Measure cannot wrap around.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return lines;
        start = nl + 1;
    }
}

// Straight-alpha "over" of an ARGB8888 picture onto another. SDL's own blend darkens glyph edges
// on a transparent target (it leaves the colour premultiplied), which shows as grey fringes.
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int x0, int y0) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y0 + sy;
        // Rows and columns outside the target are cropped, as a rendered line may be larger than
        // its measured size.
        if (dy < 0 || dy >= dst->h) continue;
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                        ptrdiff_t(sy) * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ptrdiff_t(dy) * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x0 + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint32 sp = s[sx], dp = d[dx];
            const Uint32 sa = sp >> 24, da = dp >> 24;
            if (sa == 0) continue;
            if (sa == 255 || da == 0) {
                d[dx] = sp;
                continue;
            }
            // Example: sa = 128 over da = 128 gives keep = 63 and oa = 191; a channel of 255 over
            // 0 becomes (255 * 128 + 95) / 191 = 171. The sum is divided by oa, which keeps the
            // colour straight; oa is not 0 because sa is at least 1 here.
            const Uint32 keep = da * (255 - sa) / 255; // the target's weight, out of 255
            const Uint32 oa = sa + keep;
            auto mix = [&](int shift) {
                const Uint32 sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return ((sc * sa + dc * keep + oa / 2) / oa) << shift;
            };
            d[dx] = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

// The caller frees the result, which is null on failure. Glyphs are rendered at full alpha
// whatever c.a is.
SDL_Surface* RenderLine(TTF_Font* font, const std::string& line, Color c) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

struct Block {
    int size = 0, outline = 0, lineSkip = 0, width = 0, height = 0;
    std::vector<int> lineWidths; // without the outline
};

// Widths are taken from the font without an outline, and the rim is then added once on each side
// of the whole block.
bool Measure(FontSet& fonts, const std::vector<std::string>& lines, int size, bool bold, bool outlined,
             Block& b) {
    TTF_Font* font = fonts.Get(size, bold, 0);
    if (!font) return false;
    b.size = size;
    b.outline = outlined ? OutlineFor(size) : 0;
    b.lineSkip = TTF_FontLineSkip(font);
    b.lineWidths.clear();
    int widest = 0;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
        b.lineWidths.push_back(w);
        widest = std::max(widest, w);
    }
    b.width = widest + 2 * b.outline;
    // The last line counts its full height, not a line skip: 3 lines with skip 30, height 28 and
    // outline 2 need 60 + 28 + 4 = 92.
    b.height = b.lineSkip * int(lines.size() - 1) + TTF_FontHeight(font) + 2 * b.outline;
    return true;
}
} // namespace

// A sixteenth of the size, rounded, and at least 1: 8 gives 1, 24 gives 2, 40 gives 3.
int OutlineFor(int pixelSize) {
    return std::max(1, (pixelSize + 8) / 16);
}

FontSet::FontSet(const std::string& assetDir) {
    const std::string regular = assetDir + "/fonts/GameFont.otf",
                      bold = assetDir + "/fonts/GameFont-Bold.otf";
    if (Exists(regular)) {
        regular_ = {regular, 0};
        // A bold face is looked for only beside the regular one chosen, so the two sources are not
        // mixed.
        if (Exists(bold)) bold_ = {bold, 0};
    } else if (Exists(kSystemCjk)) {
        Log::Info("text: " + regular + " is missing; using the system font " + kSystemCjk);
        regular_ = {kSystemCjk, kSystemCjkFace};
        if (Exists(kSystemCjkBold)) bold_ = {kSystemCjkBold, kSystemCjkFace};
    } else {
        Log::Error("text: no font: " + regular + " is missing and so is " + kSystemCjk +
                   "; labels draw nothing");
    }
}

FontSet::~FontSet() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

// The FontSet keeps ownership of the returned font. The outline is part of the key because it is
// set on the font itself, so fill and rim need separate ones.
TTF_Font* FontSet::Get(int pixelSize, bool bold, int outline) {
    if (!ok()) return nullptr;
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const bool ownBold = bold && !bold_.path.empty();
    const Face& face = ownBold ? bold_ : regular_;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
    if (!font) {
        Log::Error("text: cannot open " + face.path + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // Without a bold file, SDL_ttf thickens the regular face.
        if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_[key] = font; // a failure is remembered too, so it is reported once
    return font;
}

// The caller frees the surface. Of the outline's alpha only zero or non-zero matters: it switches
// the rim on.
SDL_Surface* RasterizeText(FontSet& fonts, const std::string& text, int pixelSize, bool bold, Color fill,
                           Color outline, TextAlign align, TextBox box) {
    if (text.empty()) return nullptr;
    const auto lines = SplitLines(text);
    const bool outlined = outline.a > 0;
    Block b;
    int size = std::max(kMinPixelSize, pixelSize);
    for (;;) {
        if (!Measure(fonts, lines, size, bold, outlined, b)) return nullptr;
        // A box side of 0 or less sets no limit.
        const bool fitsW = box.width <= 0 || b.width <= box.width;
        const bool fitsH = box.height <= 0 || b.height <= box.height;
        if ((fitsW && fitsH) || size <= kMinPixelSize) break;
        float scale = 1.0f;
        if (!fitsW) scale = std::min(scale, float(box.width) / float(b.width));
        if (!fitsH) scale = std::min(scale, float(box.height) / float(b.height));
        // Width 300 at size 40 in a box of 200 gives 26, which is measured again since text does
        // not scale exactly. Taking at least 1 off each time guarantees that the loop ends.
        size = std::max(kMinPixelSize, std::min(size - 1, int(float(size) * scale)));
    }
    // Reached by text made only of line breaks when it has no outline; with one, the rim's margin
    // leaves a transparent block instead.
    if (b.width <= 0) return nullptr;

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    TTF_Font* font = fonts.Get(b.size, bold, 0);
    TTF_Font* rim = outlined ? fonts.Get(b.size, bold, b.outline) : nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int lineWidth = b.lineWidths[i] + 2 * b.outline;
        const int x = align == TextAlign::Left     ? 0
                      : align == TextAlign::Center ? (b.width - lineWidth) / 2
                                                   : b.width - lineWidth;
        const int y = int(i) * b.lineSkip;
        // The rim goes first so that the fill covers its inside. Its glyphs extend by the outline
        // on each side, hence the fill's offset below.
        if (rim)
            if (SDL_Surface* s = RenderLine(rim, lines[i], outline)) {
                CompositeOver(block, s, x, y);
                SDL_FreeSurface(s);
            }
        if (SDL_Surface* s = RenderLine(font, lines[i], fill)) {
            CompositeOver(block, s, x + b.outline, y + b.outline);
            SDL_FreeSurface(s);
        }
    }
    return block;
}
