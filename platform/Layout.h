#pragma once
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include <functional>
#include <memory>
#include <string>

// Small helpers for building layouts in code. Positions are object centres relative to the
// parent's centre, in design pixels, y down.
namespace layout {
std::unique_ptr<GameObject> Screen(std::string name); // a full-canvas root
GameObject& Node(GameObject& parent, std::string name, float x, float y, float w, float h);
Image& AddImage(GameObject& object, const std::string& picture, Color color = {});
Text& AddText(GameObject& object, std::string text, int size, Color color,
              TextAlign align = TextAlign::Center);
Button& AddButton(GameObject& object, std::function<void()> onClick, Keys shortcut = {});
// A plain rectangle of colour (a picture-less image).
Image& AddFill(GameObject& object, Color color);
} // namespace layout
