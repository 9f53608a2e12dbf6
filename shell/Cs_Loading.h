#pragma once
#include "platform/Flow.h"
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
    FlowState<Cs_Loading> Pa{"ad_01"};

    void Start() override;
    void Update() override;

    // The opening ad's wait: "ad_01" the app-open ad's first blinks, "ad_02" an app-open ad
    // showing, "ad_03" an interstitial showing, "ad_04" handed over after it.
    static const FlowTable<Cs_Loading>& Flow();

    const char* StateName() const override { return "Cs_Loading"; }
    void WriteState(StateWriter& w) const override;

  private:
    void LoadCredit();
    void Blink();
    void AdWaitStep();
    void Step_Ad01();
    void Step_Ad02();
    void Step_Ad03();
    void HandOver();
    bool handedOver_ = false; // the hand-over happens once, even while this build has no lobby
};
