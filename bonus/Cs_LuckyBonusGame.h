#pragma once
#include "platform/TimedBehaviour.h"
#include <string>

// The lucky bonus wheel. Its flow state is class-wide, set by the message box as well.
class Cs_LuckyBonusGame : public TimedBehaviour {
public:
    static inline std::string Play_PA = "Pa_Ini";
    static void ChangePlayFlow(const std::string& Go);
};
