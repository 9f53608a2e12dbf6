#pragma once
#include <string>
#include <string_view>

// The screens' class-wide flow setters by class name. A screen whose flow the message box moves
// registers its ChangePlayFlow here, so the box, which every screen holds, needs none of them.
namespace FlowSetters {
using Setter = void (*)(const std::string& Go);
// For a screen's own static initialisation; the result only makes that a one-liner.
bool Add(std::string_view screen, Setter set);
// screen::ChangePlayFlow(Go); logged as an error when no such screen is linked in.
void ChangePlayFlow(std::string_view screen, const std::string& Go);
} // namespace FlowSetters
