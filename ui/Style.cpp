/*
 * Builds the shared buttons and labels out of layout nodes, so the screens pass only place, text
 * and kind. Both builders return a reference to what they added under the parent.
 */
#include "ui/Style.h"
#include "platform/Layout.h"

namespace style {
std::string ButtonPicture(ButtonKind kind, bool round) {
    const char* colour = kind == ButtonKind::Gold    ? "gold"
                         : kind == ButtonKind::Red   ? "red"
                         : kind == ButtonKind::Green ? "green"
                                                     : "blue";
    return std::string(round ? "ui/btn_round_" : "ui/btn_wide_") + colour;
}

GameObject& MakeButton(GameObject& parent, std::string name, const std::string& label, ButtonKind kind,
                       float x, float y, float w, float h, std::function<void()> onClick, Keys shortcut) {
    GameObject& o = layout::Node(parent, std::move(name), x, y, w, h);
    // Nearly square buttons get the round picture: at height 88 the limit is 105.6, so a width of
    // 230 is wide.
    layout::AddImage(o, ButtonPicture(kind, w <= h * 1.2f));
    layout::AddButton(o, std::move(onClick), shortcut);
    // Callers find the label by this name to change its text later, as BuildMsgTip does.
    GameObject& t = layout::Node(o, "Text", 0, -2, w - 16, h - 8);
    Text& text = layout::AddText(t, label, ButtonSize, kind == ButtonKind::Gold ? Shadow : White);
    text.bold = true;
    return o;
}

Text& MakeLabel(GameObject& parent, std::string name, const std::string& text, int size, Color color, float x,
                float y, float w, float h, TextAlign align) {
    GameObject& o = layout::Node(parent, std::move(name), x, y, w, h);
    Text& t = layout::AddText(o, text, size, color, align);
    t.outline = Shadow;
    return t;
}
} // namespace style
