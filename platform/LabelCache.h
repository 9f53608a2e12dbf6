#pragma once
#include "platform/Render.h"
#include "platform/Widgets.h"
#include <cmath>
#include <string>
#include <unordered_map>

// The renderers' rasterised labels, one per Text component. A label keeps its picture until its
// text, size, colour (not its alpha: a fade draws the same picture fainter), outline, weight,
// alignment or box changes, so an idle frame renders no text; a label unseen for 300 frames
// gives its picture back. `Picture` is the backend's handle; `drop` releases one.
template <class Picture> class LabelCache {
  public:
    struct Label {
        std::string text;
        int size = 0; // pixels
        Color color, outline;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        int boxW = 0, boxH = 0; // pixels; 0 = unbounded
        Picture picture{};
        int width = 0, height = 0; // the picture's pixels
        long long lastUsed = 0;    // frame number
    };

    // The label's entry. Compared by content, not by revision: a new label at a dead one's
    // address must not inherit its picture. `fresh` says the picture must be made (again); the
    // old one has been dropped.
    template <class Drop>
    Label& Find(const Text& text, int pixelSize, int boxW, int boxH, bool& fresh, Drop drop) {
        Label& c = labels_[&text];
        c.lastUsed = frame_;
        const Color color = text.color();
        fresh = !(c.size == pixelSize && c.color.r == color.r && c.color.g == color.g &&
                  c.color.b == color.b && c.outline == text.outline && c.bold == text.bold &&
                  c.align == text.align && c.boxW == boxW && c.boxH == boxH && c.text == text.text());
        if (!fresh) return c;
        if (c.picture) drop(c.picture);
        c = Label{text.text(), pixelSize, color, text.outline, text.bold, text.align, boxW, boxH,
                  Picture{},   0,         0,     frame_};
        ++renders_;
        return c;
    }

    template <class Drop> void EndFrame(Drop drop) {
        rendersLastFrame_ = renders_;
        rendersTotal_ += renders_;
        renders_ = 0;
        if (++frame_ % kEvictEvery != 0) return;
        for (auto it = labels_.begin(); it != labels_.end();) {
            if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
                if (it->second.picture) drop(it->second.picture);
                it = labels_.erase(it);
            } else {
                ++it;
            }
        }
    }

    template <class Drop> void Clear(Drop drop) {
        for (auto& [key, label] : labels_)
            if (label.picture) drop(label.picture);
        labels_.clear();
    }

    void BeginFrame() { renders_ = 0; }
    size_t size() const { return labels_.size(); }
    int rendersLastFrame() const { return rendersLastFrame_; }
    long long rendersTotal() const { return rendersTotal_; }

  private:
    static constexpr long long kEvictAfterFrames = 300;
    static constexpr long long kEvictEvery = 60;

    std::unordered_map<const Text*, Label> labels_;
    long long frame_ = 0;
    int renders_ = 0, rendersLastFrame_ = 0;
    long long rendersTotal_ = 0;
};

// Where a label's picture, `width` design pixels wide, is centred in its object's quad: left and
// right alignment shift it along the object's own (possibly turned) x axis.
inline Vec2 LabelCentre(const WorldQuad& q, float width, TextAlign align) {
    const float halfW = std::fabs(q.size.x) / 2, halfPicture = std::fabs(width) / 2;
    const float along = align == TextAlign::Left    ? -halfW + halfPicture
                        : align == TextAlign::Right ? halfW - halfPicture
                                                    : 0.0f;
    const float r = q.rotation * 3.14159265358979f / 180.0f;
    return {q.center.x + along * std::cos(r), q.center.y + along * std::sin(r)};
}
