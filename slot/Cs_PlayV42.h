#pragma once
#include "platform/TimedBehaviour.h"
#include <string>

// The slot machine screen. Its flow state is class-wide: it outlives the screen object, and the
// message box sets it through ChangePlayFlow whether or not the screen is open.
class Cs_PlayV42 : public TimedBehaviour {
public:
    static inline std::string Play_PA = "PA_Init";
    static void ChangePlayFlow(const std::string& Go);
};
