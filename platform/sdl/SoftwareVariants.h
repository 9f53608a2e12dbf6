#pragma once
#include "platform/Widgets.h"
#include "platform/sdl/PictureParts.h"
#include "platform/sdl/SoftwareBlend.h"
#include <SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

// SDL's software renderer leaves its fast blitters for anything but a plain copy: measured on a
// 720 x 1280 ARGB surface, a tinted picture costs 8 ns a pixel, a scaled one 2.7 and a blended
// colour fill 4.6, against 1.2 for a blended copy and 0.9 for a constant-alpha copy of an
// opaque picture; a turned picture is rotated afresh on every draw. So a picture (or fill) drawn
// tinted, scaled or turned the same way on two frames running gets a copy that SDL itself drew
// at that size, colour and angle, which then goes on the fast path.
class SoftwareVariants {
  public:
    explicit SoftwareVariants(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SoftwareVariants() { Clear(); }
    SoftwareVariants(const SoftwareVariants&) = delete;
    SoftwareVariants& operator=(const SoftwareVariants&) = delete;

    struct Ready {
        SDL_Texture* texture = nullptr; // nullptr: draw the ordinary way this time
        int w = 0, h = 0;               // its size: draw it at exactly this size, centred
        bool alphaByMod = false;        // the tint's alpha is still to be applied as alpha mod
        bool opaque = false;            // no transparent pixel
        const std::vector<PicturePart>* parts = nullptr; // to draw it by, when not faded
        const BlendPicture* blend = nullptr;             // for our own blender (KeepPixels)
    };
    // Keep each copy's pixels for our own blender too.
    void KeepPixels(bool keep) { keepPixels_ = keep; }
    // `source` drawn w x h pixels large in `tint`, turned by `degrees`; a null source is a
    // colour fill. `opaque`: the source has no transparent pixel.
    Ready Get(int spriteId, SDL_Texture* source, bool opaque, Color tint, int w, int h, float degrees);
    // Forgets copies not drawn for a while.
    void EndFrame();
    void Clear();

  private:
    struct Key {
        int sprite, w, h, centidegrees;
        uint32_t color; // the tint, its alpha only when baked in
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return (size_t(uint32_t(k.sprite)) * 0x9E3779B1u) ^ (size_t(k.w) << 20) ^ (size_t(k.h) << 8) ^
                   (size_t(k.color) * 0x85EBCA77u) ^ (size_t(uint32_t(k.centidegrees)) << 40);
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long firstSeen = 0, lastUsed = 0;
        std::vector<PicturePart> parts;
        BlendPicture blend;
    };
    void Make(Entry& e, SDL_Texture* source, bool opaqueOut, Color tint, bool bakeAlpha, int w, int h,
              float degrees);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    long long frame_ = 0;
    int madeThisFrame_ = 0;
    bool keepPixels_ = false;
};
