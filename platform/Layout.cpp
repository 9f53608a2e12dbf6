/*
 * Builds object trees in code and attaches widgets to them. The caller owns the root that Screen
 * returns; everything else belongs to the object it was added to, so the returned references last
 * only as long as that object does.
 */
#include "platform/Layout.h"

namespace layout {
std::unique_ptr<GameObject> Screen(std::string name) {
    auto root = std::make_unique<GameObject>(std::move(name));
    // A root is placed from the canvas's top-left corner, so its centre is half of 720 x 1280.
    root->transform.localPosition = {360, 640};
    root->transform.size = {720, 1280};
    return root;
}

GameObject& Node(GameObject& parent, std::string name, float x, float y, float w, float h) {
    GameObject& o = parent.AddChild(std::move(name));
    o.transform.localPosition = {x, y};
    o.transform.size = {w, h};
    return o;
}

Image& AddImage(GameObject& object, const std::string& picture, Color color) {
    return object.AddComponent<Image>(Sprite::Named(picture), color);
}

Image& AddFill(GameObject& object, Color color) {
    return object.AddComponent<Image>(Sprite{}, color);
}

Text& AddText(GameObject& object, std::string text, int size, Color color, TextAlign align) {
    return object.AddComponent<Text>(std::move(text), size, color, align);
}

Button& AddButton(GameObject& object, std::function<void()> onClick, Keys shortcut) {
    Button& b = object.AddComponent<Button>(std::move(onClick));
    b.shortcut = shortcut;
    return b;
}
} // namespace layout
