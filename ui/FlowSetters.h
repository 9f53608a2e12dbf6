#pragma once
#include <string>
#include <string_view>

class EngineContext;

// The screens' class-wide flow setters by class name. A screen whose flow the message box moves
// registers its ChangePlayFlow here, so the box, which every screen holds, needs none of them.
namespace FlowSetters {
using Setter = void (*)(EngineContext& context, const std::string& Go);
// For a screen's own static initialisation; the result only makes that a one-liner.
bool Add(std::string_view screen, Setter set);
// screen::ChangePlayFlow(context, Go) on that engine's session; logged as an error when no such screen is
// linked in.
void ChangePlayFlow(EngineContext& context, std::string_view screen, const std::string& Go);
} // namespace FlowSetters
