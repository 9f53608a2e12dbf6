#pragma once
#include "platform/TimedBehaviour.h"
#include "platform/Widgets.h"
#include <cstdint>

// The floating win counter: climbs to the win in five steps (ten above 100,000), a fifth, a
// quarter, a third, a half, the whole, at least 0.05 s apart.
class Cs_ShowScoreTxt : public TimedBehaviour {
  public:
    Text* Txt_ShowScore = nullptr;
    int64_t NeedShow = 0;
    int64_t DoShowNum = 0;

    void SetIni(int64_t _score);
    void Update() override;

    const char* StateName() const override { return "Cs_ShowScoreTxt"; }
    void WriteState(StateWriter& w) const override;
};
