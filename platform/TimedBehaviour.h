#pragma once
#include "platform/Component.h"

// The timer every screen component carries: NowTimer is the engine clock at the last reset.
class TimedBehaviour : public Component {
  public:
    double NowTimer = 0;
    void DelayTime_0() { NowTimer = Now(); }
    bool DelayTime_Ck(double t) const { return Now() > NowTimer + t; }
};
