/*
 * Switches the rule pages by activity alone: Do_Btn shows the chosen page, lights its tab and
 * turns the others off.
 */
#include "slot/Cs_PayTable.h"
#include "platform/StateWriter.h"

void Cs_PayTable::SetBtn(Button* btn, bool sw) {
    GameObject* label = btn->gameObject->Find("Text");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) return;
    text->SetColor(sw ? Color{255, 235, 4, 255} : Color{128, 128, 128, 255});
}

// An index outside 0 to 2 hides all three pages and greys their tabs.
void Cs_PayTable::Do_Btn(int _inx) {
    for (int i = 0; i < 3; ++i) {
        SetBtn(MyBTN[i], i == _inx);
        RuleOnj[i]->SetActive(i == _inx);
    }
}

void Cs_PayTable::ExitUI() {
    gameObject->SetActive(false);
}

void Cs_PayTable::WriteState(StateWriter& w) const {
    w.Begin("Cs_PayTable");
    int32_t shown[3];
    for (int i = 0; i < 3; ++i)
        shown[i] = RuleOnj[i]->activeSelf();
    w.Ints("RuleOnj", shown, 3);
}
