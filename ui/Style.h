#pragma once
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include <functional>
#include <string>

// The game's look in one place: colours, text sizes and the button styles every screen uses.
namespace style {
inline constexpr Color Gold{255, 206, 84, 255};
inline constexpr Color GoldLight{255, 236, 170, 255};
inline constexpr Color Cream{255, 246, 224, 255};
inline constexpr Color White{255, 255, 255, 255};
inline constexpr Color Shadow{20, 6, 24, 255};
inline constexpr Color Dim{0, 0, 0, 170};
inline constexpr Color Red{235, 64, 64, 255};
inline constexpr Color Green{96, 220, 120, 255};

inline constexpr int TitleSize = 56;
inline constexpr int LabelSize = 34;
inline constexpr int ButtonSize = 32;
inline constexpr int SmallSize = 24;

enum class ButtonKind { Gold, Red, Green, Blue };

// The picture of a wide or round button of a kind.
std::string ButtonPicture(ButtonKind kind, bool round = false);

// A labelled button: an object with the button picture and a centred label child named "Text".
GameObject& MakeButton(GameObject& parent, std::string name, const std::string& label, ButtonKind kind,
                       float x, float y, float w, float h, std::function<void()> onClick, Keys shortcut = {});
// A label with the house outline so it reads on any background.
Text& MakeLabel(GameObject& parent, std::string name, const std::string& text, int size, Color color, float x,
                float y, float w, float h, TextAlign align = TextAlign::Center);
} // namespace style
