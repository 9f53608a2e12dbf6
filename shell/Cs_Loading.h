#pragma once
#include "platform/TimedBehaviour.h"
#include "platform/Widgets.h"
#include <string>

// The first screen: loads the credit and tickets, chooses the language, blinks its loading
// text, waits for an opening ad and hands over to the lobby.
class Cs_Loading : public TimedBehaviour {
  public:
    Text* Txt_Load = nullptr;
    int32_t Tcnt = 0;
    bool Isshow = false;
    std::string Pa = "ad_01";

    void Start() override;
    void Update() override;

    const char* StateName() const override { return "Cs_Loading"; }
    void WriteState(StateWriter& w) const override;

  private:
    void LoadCredit();
    void Blink();
    void AdWaitStep();
    void HandOver();
    bool handedOver_ = false; // the hand-over happens once, even while this build has no lobby
};
