#include "platform/sdl/SdlRenderer.h"
#include "platform/Log.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr long long kEvictAfterFrames = 300; // a label unseen this long gives its texture back
constexpr long long kEvictEvery = 60;

bool SameRgb(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool Opaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          ptrdiff_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(argb);
    return opaque;
}

// Draws `texture` as a w x h rectangle centred on `center`, turned by `degrees` about it; a
// negative size mirrors the picture.
void DrawCentered(SDL_Renderer* r, SDL_Texture* texture, Vec2 center, float w, float h, float degrees) {
    int flip = SDL_FLIP_NONE;
    if (w < 0) w = -w, flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) h = -h, flip |= SDL_FLIP_VERTICAL;
    const SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
    if (degrees == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(r, texture, nullptr, &dst, degrees, nullptr, SDL_RendererFlip(flip));
}
} // namespace

SdlRenderer::TtfLibrary::TtfLibrary() {
    if (TTF_Init() != 0) Log::Error(std::string("text: SDL_ttf: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
}
SdlRenderer::TtfLibrary::~TtfLibrary() {
    TTF_Quit();
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& assetDir, bool present)
    : renderer_(renderer), assetDir_(assetDir), present_(present), fonts_(assetDir) {
    clips_.reserve(8);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        variants_ = std::make_unique<SoftwareVariants>(renderer_);
}

void SdlRenderer::DrawDirectlyInto(SDL_Surface* canvas) {
    const bool usable = variants_ && canvas && canvas->format->format == SDL_PIXELFORMAT_ARGB8888;
    canvas_ = usable ? canvas : nullptr;
    if (variants_) variants_->KeepPixels(usable);
}

SdlRenderer::~SdlRenderer() {
    DropTextures();
}

void SdlRenderer::DropTextures() {
    shown_ = false;
    for (auto& p : pictures_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    pictures_.clear();
    if (variants_) variants_->Clear();
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
}

size_t SdlRenderer::loadedPictures() const {
    return size_t(
        std::count_if(pictures_.begin(), pictures_.end(), [](const Picture& p) { return p.texture; }));
}

bool SdlRenderer::NeedsDrawing(uint64_t signature) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (shown_ && signature == shownSignature_ && ow == shownW_ && oh == shownH_) return false;
    shown_ = false; // until this frame is finished
    shownSignature_ = signature;
    shownW_ = ow, shownH_ = oh;
    return true;
}

void SdlRenderer::SkipFrame() {
    ++framesSkipped_;
    textRendersLastFrame_ = 0;
    if (++frame_ % kEvictEvery == 0) EvictUnusedTexts();
}

bool SdlRenderer::OpaqueArea(const Image& image, const WorldQuad& q, Color tint, ClipRect& area) {
    if (tint.a != 255 || q.rotation != 0) return false;
    const float w = std::fabs(q.size.x), h = std::fabs(q.size.y), left = q.center.x - w / 2,
                top = q.center.y - h / 2;
    const Picture* p = image.sprite.valid() ? &PictureFor(image.sprite) : nullptr;
    if (p && !p->texture) return false;
    if (!p || p->opaque) {
        // The whole box, its edges inside the canvas pulled in by a pixel for SDL's rounding.
        const float x0 = left > 0 ? left + 1 : left, y0 = top > 0 ? top + 1 : top;
        const float x1 = left + w < 720 ? left + w - 1 : left + w,
                    y1 = top + h < 1280 ? top + h - 1 : top + h;
        area = {x0, y0, x1 - x0, y1 - y0};
        const bool wholeCanvas = x0 <= 0 && y0 <= 0 && x1 >= 720 && y1 >= 1280;
        // Less than the whole canvas only where pixels are not stretched, so that nothing
        // drawn inside shows past its box through the smoothing at the edge.
        return area.w > 0 && area.h > 0 && (wholeCanvas || variantsUsable_);
    }
    // Its opaque core, exactly, where it is copied 1:1 (as DrawParts places its parts).
    int tw = 0, th = 0;
    if (p->opaqueCore.w == 0 || !variantsUsable_ ||
        SDL_QueryTexture(p->texture, nullptr, nullptr, &tw, &th) != 0 || q.size.x != float(tw) ||
        q.size.y != float(th))
        return false;
    area = {float(int(left) + p->opaqueCore.x), float(int(top) + p->opaqueCore.y), float(p->opaqueCore.w),
            float(p->opaqueCore.h)};
    return true;
}

void SdlRenderer::BeginFrame() {
    lastDrawnFrame_ = frame_;
    int ow = 0, oh = 0, lw = 0, lh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    density_ =
        lw > 0 && lh > 0 ? std::max(0.25f, std::min(float(ow) / float(lw), float(oh) / float(lh))) : 1.0f;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    variantsUsable_ = variants_ && sx == 1 && sy == 1 && density_ == 1;
    mayCoverClear_ = lw == 0 && ow == 720 && oh == 1280;
    clips_.clear();
    clippedAway_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    pendingClear_ = true;
    if (!mayCoverClear_) ClearUnlessCovered(false);
    textRenders_ = 0;
}

void SdlRenderer::ClearUnlessCovered(bool covered) {
    if (!pendingClear_) return;
    pendingClear_ = false;
    if (covered) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    ClearUnlessCovered(false);
    if (variants_) variants_->EndFrame();
    if (show_) {
        SDL_RenderFlush(renderer_);
        show_(outputLost_);
        outputLost_ = false;
    } else if (present_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
    shown_ = true;
    textRendersLastFrame_ = textRenders_;
    textRendersTotal_ += textRenders_;
    if (++frame_ % kEvictEvery == 0) EvictUnusedTexts();
}

void SdlRenderer::EvictUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Labels of the frame still shown are in use, however many frames were skipped since.
        if (it->second.lastUsed < lastDrawnFrame_ && frame_ - it->second.lastUsed > kEvictAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlRenderer::Picture& SdlRenderer::PictureFor(Sprite sprite) {
    if (size_t(sprite.id) >= pictures_.size()) pictures_.resize(size_t(sprite.id) + 1);
    Picture& p = pictures_[size_t(sprite.id)];
    if (p.tried) return p;
    p.tried = true;
    // A picture the layout left unnamed (a reel slot before its first symbol) is no picture, not
    // a missing file: the error log is kept for files that really are missing.
    if (sprite.name().empty()) return p;
    std::string file;
    const bool noted = ReadNote(sprite.name(), file, p);
    const std::string path = assetDir_ + "/png/" + (noted ? file : sprite.name() + ".png");
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error("picture \"" + sprite.name() + "\" is missing (" + path + "); it draws as nothing");
        return p;
    }
    if (!noted) p.opaque = Opaque(surface);
    p.opaqueCore = OpaqueCore(p.parts);
    // In the frame's own format a plain copy is a memory copy on the software renderer (from
    // RGB it converts every pixel).
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
        SDL_FreeSurface(surface);
        surface = argb;
    }
    p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (canvas_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        p.blend.Keep(surface); // for our blender, from its second 1:1 draw
    else
        SDL_FreeSurface(surface);
    if (!p.texture) {
        Log::Error("picture \"" + sprite.name() + "\": " + SDL_GetError());
        return p;
    }
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    return p;
}

bool SdlRenderer::ReadNote(const std::string& name, std::string& file, Picture& p) const {
    std::ifstream in(assetDir_ + "/png/" + name + ".pic");
    std::string kind;
    int w = 0, h = 0;
    if (!(in >> file >> w >> h >> kind) || file.find('/') != std::string::npos ||
        file.find("..") != std::string::npos)
        return false;
    p.opaque = kind == "opaque";
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        PicturePart part{};
        std::string flag;
        if (!(fields >> part.rect.x >> part.rect.y >> part.rect.w >> part.rect.h)) continue;
        part.opaque = (fields >> flag) && flag == "opaque";
        const SDL_Rect& r = part.rect;
        if (r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h)
            p.parts.push_back(part);
    }
    // The file sits beside its note.
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) file = name.substr(0, slash + 1) + file;
    return true;
}

SDL_Rect SdlRenderer::CanvasClip() const {
    constexpr int kEverything = 1 << 20;
    return clips_.empty() ? SDL_Rect{0, 0, kEverything, kEverything} : clips_.back();
}

bool SdlRenderer::DrawOneToOne(SDL_Texture* texture, const BlendPicture* blend,
                               const std::vector<PicturePart>& parts, const SDL_FRect& dst) {
    // Only where SDL would copy the whole picture 1:1: it places it at the rectangle's corner cut
    // to whole pixels, so each part cut out of it lands on exactly those pixels.
    int tw = 0, th = 0;
    const bool own = canvas_ && blend && !blend->empty();
    if ((parts.empty() && !own) || !variantsUsable_ ||
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || dst.w != float(tw) ||
        dst.h != float(th))
        return false;
    const int left = int(dst.x), top = int(dst.y);
    if (own) {
        SDL_RenderFlush(renderer_); // what SDL still has queued lands first
        blend->Draw(canvas_, CanvasClip(), left, top);
        return true;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    for (const PicturePart& part : parts) {
        const SDL_Rect to{left + part.rect.x, top + part.rect.y, part.rect.w, part.rect.h};
        SDL_SetTextureBlendMode(texture, part.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, texture, &part.rect, &to);
    }
    return true;
}

bool SdlRenderer::DrawTurned(Picture& p, const WorldQuad& q, int tw, int th) {
    if (!canvas_ || !variantsUsable_ || q.size.x != float(tw) || q.size.y != float(th) ||
        !TurnedPicture::Turns(q.rotation))
        return false;
    if (!p.turnedTried) {
        // The picture's own pixels, as the texture holds them: copied out once.
        p.turnedTried = true;
        SDL_Texture* copy =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        std::vector<uint32_t> pixels(size_t(tw) * size_t(th));
        if (copy && SDL_SetRenderTarget(renderer_, copy) == 0) {
            SDL_SetTextureColorMod(p.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(p.texture, 255);
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, p.texture, nullptr, nullptr);
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), tw * 4) ==
                0)
                p.turned = TurnedPicture(pixels.data(), tw, th, tw * 4);
            SDL_SetRenderTarget(renderer_, previous);
        }
        if (copy) SDL_DestroyTexture(copy);
    }
    if (p.turned.empty()) return false;
    SDL_RenderFlush(renderer_); // what SDL still has queued lands first
    // Where SDL puts the picture's unturned corner: the rectangle's corner cut to whole pixels.
    const int left = int(q.center.x - q.size.x / 2), top = int(q.center.y - q.size.y / 2);
    p.turned.Draw(canvas_, CanvasClip(), left, top, double(q.rotation));
    return true;
}

bool SdlRenderer::BlendFillDirectly(const WorldQuad& q, Color tint) {
    if (!canvas_ || q.rotation != 0 || tint.a == 0 || tint.a == 255) return false;
    const int w = int(std::lround(std::fabs(q.size.x))), h = int(std::lround(std::fabs(q.size.y)));
    if (w <= 0 || h <= 0) return true;
    SDL_RenderFlush(renderer_); // what SDL still has queued lands first
    // Where SDL puts a copy that size: its corner cut to whole pixels.
    const SDL_Rect area{int(q.center.x - float(w) / 2), int(q.center.y - float(h) / 2), w, h};
    BlendFill(canvas_, CanvasClip(), area, (uint32_t(tint.r) << 16) | (uint32_t(tint.g) << 8) | tint.b,
              tint.a);
    return true;
}

SDL_Texture* SdlRenderer::White() {
    if (white_) return white_;
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white_) return nullptr;
    const Uint32 pixel = 0xFFFFFFFF;
    SDL_UpdateTexture(white_, nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    return white_;
}

bool SdlRenderer::DrawVariant(int spriteId, SDL_Texture* source, bool opaque, const WorldQuad& q,
                              Color tint) {
    if (!variantsUsable_ || q.size.x <= 0 || q.size.y <= 0) return false;
    const int w = int(std::lround(q.size.x)), h = int(std::lround(q.size.y));
    const auto ready = variants_->Get(spriteId, source, opaque, tint, w, h, q.rotation);
    if (!ready.texture) return false;
    const uint8_t alpha = ready.alphaByMod ? tint.a : 255;
    // Exactly the copy's size, so that SDL does not stretch it again.
    const SDL_FRect dst{q.center.x - float(ready.w) / 2, q.center.y - float(ready.h) / 2, float(ready.w),
                        float(ready.h)};
    if (alpha == 255 && ready.parts && DrawOneToOne(ready.texture, ready.blend, *ready.parts, dst))
        return true;
    SDL_SetTextureAlphaMod(ready.texture, alpha);
    SDL_SetTextureBlendMode(ready.texture,
                            ready.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer_, ready.texture, nullptr, &dst);
    return true;
}

void SdlRenderer::DrawImage(const Image& image, const WorldQuad& q, Color tint) {
    if (clippedAway_) return;
    const float left = q.center.x - std::fabs(q.size.x) / 2, top = q.center.y - std::fabs(q.size.y) / 2;
    if (!image.sprite.valid()) {
        ClearUnlessCovered(false);
        // A turned fill is the white pixel stretched and turned; a straight one is just a colour.
        if (BlendFillDirectly(q, tint)) return;
        if ((tint.a < 255 || q.rotation != 0) &&
            DrawVariant(-1, q.rotation != 0 ? White() : nullptr, true, q, tint))
            return;
        if (q.rotation == 0) {
            const SDL_FRect rect{left, top, std::fabs(q.size.x), std::fabs(q.size.y)};
            SDL_SetRenderDrawBlendMode(renderer_, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
            SDL_RenderFillRectF(renderer_, &rect);
        } else if (SDL_Texture* white = White()) {
            SDL_SetTextureColorMod(white, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(white, tint.a);
            DrawCentered(renderer_, white, q.center, q.size.x, q.size.y, q.rotation);
        }
        return;
    }
    Picture& p = PictureFor(image.sprite);
    if (!p.texture) {
        ClearUnlessCovered(false);
        return;
    }
    // Opaque backdrops are most of a frame's pixels: copying them unblended is much cheaper,
    // and one that covers the canvas makes clearing it first wasted work.
    const bool plainCopy = p.opaque && tint.a == 255 && q.rotation == 0;
    ClearUnlessCovered(plainCopy && clips_.empty() && left <= 0 && top <= 0 && left + q.size.x >= 720 &&
                       top + q.size.y >= 1280);
    int tw = 0, th = 0;
    SDL_QueryTexture(p.texture, nullptr, nullptr, &tw, &th);
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool atOwnSize = std::lround(q.size.x) == tw && std::lround(q.size.y) == th;
    const bool asBaked = untinted && atOwnSize && q.rotation == 0 && q.size.x > 0 && q.size.y > 0;
    if (untinted && q.rotation != 0 && DrawTurned(p, q, tw, th)) return;
    if (!asBaked && DrawVariant(image.sprite.id, p.texture, p.opaque, q, tint)) return;
    if (asBaked && (canvas_ || !plainCopy) &&
        DrawOneToOne(p.texture, canvas_ ? p.blend.Get() : nullptr, p.parts, {left, top, q.size.x, q.size.y}))
        return;
    SDL_SetTextureColorMod(p.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(p.texture, tint.a);
    SDL_SetTextureBlendMode(p.texture, plainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    DrawCentered(renderer_, p.texture, q.center, q.size.x, q.size.y, q.rotation);
}

SdlRenderer::CachedText& SdlRenderer::TextFor(const Text& text, TextBox box, int pixelSize) {
    CachedText& c = texts_[&text];
    c.lastUsed = frame_;
    // Compared by content, not by revision: a fade changes only the alpha, which the texture's
    // alpha modulation draws, and a new label at a dead one's address must not inherit its picture.
    const bool same = c.size == pixelSize && SameRgb(c.color, text.color()) && c.outline == text.outline &&
                      c.bold == text.bold && c.align == text.align && c.box.width == box.width &&
                      c.box.height == box.height && c.text == text.text();
    if (same) return c;
    if (c.texture) SDL_DestroyTexture(c.texture);
    c = CachedText{text.text(), pixelSize, text.color(), text.outline, text.bold, text.align, box, nullptr,
                   0,           0,         frame_,       {},           {}};
    ++textRenders_;
    SDL_Surface* s =
        RasterizeText(fonts_, text.text(), pixelSize, text.bold, text.color(), text.outline, text.align, box);
    if (!s) return c;
    c.texture = SDL_CreateTextureFromSurface(renderer_, s);
    c.width = s->w;
    c.height = s->h;
    if (variants_ && s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(s) == 0) {
        c.parts = PartsOf(static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch);
        SDL_UnlockSurface(s);
    }
    if (canvas_ && s->format->format == SDL_PIXELFORMAT_ARGB8888)
        c.blend.Keep(s);
    else
        SDL_FreeSurface(s);
    if (c.texture) {
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    }
    return c;
}

void SdlRenderer::DrawText(const Text& text, const WorldQuad& q, uint8_t alpha) {
    if (clippedAway_ || alpha == 0 || !text.gameObject) return;
    ClearUnlessCovered(false);
    // Text is rasterised at the output's pixel density, so it stays sharp in a large window;
    // the object's own scale (a pop-up growing) stretches the finished texture.
    const Vec2 size = text.gameObject->transform.size;
    const float sx = size.x > 0 ? q.size.x / size.x : 1.0f, sy = size.y > 0 ? q.size.y / size.y : 1.0f;
    const TextBox box{int(std::lround(size.x * density_)), int(std::lround(size.y * density_))};
    const int pixelSize = std::max(1, int(std::lround(float(text.fontSize()) * density_)));
    CachedText& c = TextFor(text, box, pixelSize);
    if (!c.texture) return;
    const float w = float(c.width) / density_ * sx, h = float(c.height) / density_ * sy;
    // Left and right alignment shift the texture along the object's own (possibly turned) x axis.
    const float halfW = std::fabs(q.size.x) / 2, halfTex = std::fabs(w) / 2;
    const float along = text.align == TextAlign::Left    ? -halfW + halfTex
                        : text.align == TextAlign::Right ? halfW - halfTex
                                                         : 0.0f;
    const float r = q.rotation * kDegToRad;
    const Vec2 center{q.center.x + along * std::cos(r), q.center.y + along * std::sin(r)};
    if (alpha == 255 && q.rotation == 0 &&
        DrawOneToOne(c.texture, canvas_ ? c.blend.Get() : nullptr, c.parts,
                     {center.x - w / 2, center.y - h / 2, w, h}))
        return;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, alpha);
    DrawCentered(renderer_, c.texture, center, w, h, q.rotation);
}

void SdlRenderer::PushClip(const ClipRect& rect) {
    const int x0 = int(std::floor(rect.x)), y0 = int(std::floor(rect.y));
    SDL_Rect clip{x0, y0, int(std::ceil(rect.x + rect.w)) - x0, int(std::ceil(rect.y + rect.h)) - y0};
    if (!clips_.empty()) {
        SDL_Rect inner;
        if (!SDL_IntersectRect(&clips_.back(), &clip, &inner)) inner = {clip.x, clip.y, 0, 0};
        clip = inner;
    }
    clips_.push_back(clip);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    clippedAway_ = !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    SDL_RenderSetClipRect(renderer_, clips_.empty() || clippedAway_ ? nullptr : &clips_.back());
}
