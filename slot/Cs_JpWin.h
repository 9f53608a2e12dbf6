#pragma once
#include "platform/TimedBehaviour.h"
#include "platform/Widgets.h"
#include <cstdint>

// The big-win overlay of a nine-symbol prize: counts the prize up by itself, one decimal
// amount a frame, and stays until the next spin or the double-up.
class Cs_JpWin : public TimedBehaviour {
  public:
    Text* TM_Score = nullptr;
    int64_t NeedShowScore = 0;
    int64_t NoJpScore = 0;

    void Start() override;
    void Update() override;

    // The amount one frame moves while `left` is still to be counted (left > 0).
    static int64_t Step(int64_t left);

    const char* StateName() const override { return "Cs_JpWin"; }
    void WriteState(StateWriter& w) const override;
};
