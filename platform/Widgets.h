#pragma once
#include "platform/Component.h"
#include "platform/Sprite.h"
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color&) const = default;
};

// A picture filling its object's rectangle, tinted by colour (alpha included).
class Image : public Component {
  public:
    Image() = default;
    explicit Image(Sprite s, Color c = {}) : sprite(s), color(c) {}
    Sprite sprite;
    Color color;
    // Grabs the pointer: a press on it reaches nothing below, even when it is no button.
    bool raycastTarget = false;
};

enum class TextAlign { Left, Center, Right };

// A text label. The text, size and colour are set through setters so the renderer can keep
// the rendered texture until one of them changes.
class Text : public Component {
  public:
    Text() = default;
    Text(std::string text, int size, Color color, TextAlign align = TextAlign::Center)
        : align(align), text_(std::move(text)), size_(size), color_(color) {}

    const std::string& text() const { return text_; }
    int fontSize() const { return size_; }
    Color color() const { return color_; }
    void SetText(const std::string& t) {
        if (t != text_) text_ = t, ++revision_;
    }
    void SetFontSize(int s) {
        if (s != size_) size_ = s, ++revision_;
    }
    void SetColor(Color c) {
        if (!(c == color_)) color_ = c, ++revision_;
    }
    uint32_t revision() const { return revision_; }

    TextAlign align = TextAlign::Center;
    bool bold = false;
    Color outline{0, 0, 0, 0}; // alpha 0: no outline

  private:
    std::string text_;
    int size_ = 32;
    Color color_;
    uint32_t revision_ = 1;
};

// Keyboard shortcuts a button can answer to on the desktop. Escape and the phone's Back close
// the same things: a key press that no button takes is tried as the other one (Engine).
enum class Key { None, Space, Escape, Enter, Back, Up, Down, B, D, S };

// The names the script driver and the help use: "space", "escape", ... ("" for None).
inline constexpr const char* KeyNames[] = {"",   "space", "escape", "enter", "back",
                                           "up", "down",  "b",      "d",     "s"};
inline Key KeyNamed(std::string_view name) {
    for (size_t i = 1; i < std::size(KeyNames); ++i)
        if (name == KeyNames[i]) return Key(i);
    return Key::None;
}

// The keys one button answers to, e.g. Key::Space | Key::Enter.
class Keys {
  public:
    constexpr Keys() = default;
    constexpr Keys(Key k) : bits_(k == Key::None ? 0u : 1u << unsigned(k)) {}
    constexpr bool Has(Key k) const { return k != Key::None && (bits_ & Keys(k).bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    friend constexpr Keys operator|(Keys a, Keys b) { return Keys(a.bits_ | b.bits_); }
    constexpr bool operator==(const Keys&) const = default;

  private:
    constexpr explicit Keys(uint32_t bits) : bits_(bits) {}
    uint32_t bits_ = 0;
};
constexpr Keys operator|(Key a, Key b) {
    return Keys(a) | Keys(b);
}

class Button : public Component {
  public:
    Button() = default;
    explicit Button(std::function<void()> onClick) : onClick(std::move(onClick)) {}
    bool interactable = true;
    std::function<void()> onClick;
    Keys shortcut;
    bool pressed = false; // held under the pointer: drawn darker
    void Click() {
        if (onClick) onClick();
    }
};

// Clips the drawing of its object's children to the object's rectangle (the reel windows).
class Mask : public Component {};
