#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

struct GsData;

// The pay table panel: three pages of rules behind three tabs. The selected page is simply
// whichever page is active, so the panel reopens where the player left it.
class Cs_PayTable : public Component {
  public:
    GameObject* RuleOnj[3] = {};
    Button* MyBTN[3] = {};
    Button* BTN_Exit = nullptr;

    void Start() override { Do_Btn(0); }
    void Btn_01() { Do_Btn(0); }
    void Btn_02() { Do_Btn(1); }
    void Btn_03() { Do_Btn(2); }
    void Do_Btn(int _inx);
    static void SetBtn(Button* btn, bool sw);
    void ExitUI();

    const char* StateName() const override { return "Cs_PayTable"; }
    void WriteState(StateWriter& w) const override;
};

// The panel "PayTableUI" (inactive), for the slot machine screen's layout.
GameObject& BuildPayTableUI(GameObject& parent, Cs_PayTable** component, const GsData& game);
