/*
 * Renders a picture once into a texture for a given size, angle and tint, then hands that texture
 * out on later frames. Get finds or starts an entry and, from the frame after its first sight, has
 * Make fill it, within a cap per frame. EndFrame has to run once a frame: its counter decides both
 * when a copy may be made and when it is dropped.
 */
#include "platform/sdl/SoftwareVariants.h"
#include <cmath>

namespace {
constexpr int kMaxMadePerFrame = 16; // a burst of new looks spreads over a few frames
constexpr long long kForgetAfterFrames = 60;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Without alpha the top byte is 255, so a fade keeps one key: tint (255, 128, 0) at alpha 100
// packs to 0xFFFF8000, but to 0x64FF8000 with alpha.
uint32_t Pack(Color c, bool withAlpha) {
    return (uint32_t(withAlpha ? c.a : 255) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}
} // namespace

SoftwareVariants::Ready SoftwareVariants::Get(int spriteId, SDL_Texture* source, bool opaque, Color tint,
                                              int w, int h, float degrees) {
    if (w <= 0 || h <= 0) return {};
    // An opaque, unturned copy keeps its alpha apart: SDL blends a constant alpha quickly, and a
    // fade then reuses one copy.
    const bool opaqueOut = opaque && degrees == 0;
    const bool bakeAlpha = !opaqueOut;
    const int centidegrees = int(std::lround(degrees * 100));
    // The key holds the sprite's id but not `source`, so an id must keep meaning the same picture
    // until Clear.
    Entry& e = entries_[Key{spriteId, w, h, centidegrees, Pack(tint, bakeAlpha)}];
    if (e.firstSeen == 0) e.firstSeen = frame_ + 1; // frames count from 1 here
    e.lastUsed = frame_ + 1;
    // A failed Make leaves the texture null and still counts towards the cap; a later Get tries
    // again.
    if (!e.texture && e.firstSeen <= frame_ && madeThisFrame_ < kMaxMadePerFrame) {
        Make(e, source, opaqueOut, tint, bakeAlpha, w, h, float(centidegrees) / 100);
        ++madeThisFrame_;
    }
    // These pointers lead into the map's entry: further insertions leave them valid, but EndFrame
    // or Clear may erase it.
    return {e.texture, e.w, e.h, !bakeAlpha, opaqueOut, &e.parts, &e.blend};
}

void SoftwareVariants::Make(Entry& e, SDL_Texture* source, bool opaqueOut, Color tint, bool bakeAlpha, int w,
                            int h, float degrees) {
    const float r = degrees * kDegToRad;
    // The box around the turned picture. The 0.01 absorbs float error: 100 x 50 at 90 degrees
    // comes to slightly over 50 wide, which ceil alone would make 51.
    const int bw =
        int(std::ceil(std::fabs(float(w) * std::cos(r)) + std::fabs(float(h) * std::sin(r)) - 0.01f));
    const int bh =
        int(std::ceil(std::fabs(float(w) * std::sin(r)) + std::fabs(float(h) * std::cos(r)) - 0.01f));
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, opaqueOut ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!t) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    if (source) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied, not blended: the copy keeps the picture's own alpha, scaled, tinted and turned
        // exactly as SDL would have drawn it straight onto the frame.
        SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(source, bakeAlpha ? tint.a : 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        // Centred, and so partly outside the target before the turn: in that 50 x 100 box the
        // picture starts at (-25, 25), and turning about its centre brings it inside.
        const SDL_FRect dst{float(bw - w) / 2, float(bh - h) / 2, float(w), float(h)};
        SDL_RenderCopyExF(renderer_, source, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
    } else {
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, 255);
        SDL_RenderClear(renderer_);
    }
    // Read back while `t` is still the render target, since SDL reads from the current one.
    if (!opaqueOut || keepPixels_) {
        std::vector<uint32_t> pixels(size_t(bw) * size_t(bh));
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), bw * 4) == 0) {
            if (!opaqueOut) e.parts = PartsOf(pixels.data(), bw, bh, bw * 4);
            if (keepPixels_) e.blend = BlendPicture(pixels.data(), bw, bh, bw * 4);
        }
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    e.texture = t;
    e.w = bw;
    e.h = bh;
}

void SoftwareVariants::EndFrame() {
    ++frame_;
    madeThisFrame_ = 0;
    if (frame_ % kForgetAfterFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The sweep runs every 60 frames, so an unused copy goes at an age of 61 to 120 frames.
        if (frame_ - it->second.lastUsed > kForgetAfterFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Has to run before the renderer is destroyed, as that frees its textures too.
void SoftwareVariants::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}
