/*
 * Shows a win climbing in jumps: SetIni loads the total and a divisor, and Update shows their
 * quotient on a timer while lowering the divisor.
 */
#include "slot/Cs_ShowScoreTxt.h"
#include "platform/StateWriter.h"
#include <string>

void Cs_ShowScoreTxt::SetIni(int64_t _score) {
    NeedShow = _score;
    DoShowNum = _score > 100000 ? 10 : 5;
    DelayTime_0();
    Txt_ShowScore->SetText("0");
}

void Cs_ShowScoreTxt::Update() {
    if (!DelayTime_Ck(0.05)) return;
    DelayTime_0();
    // A win of 1000 reads 200, 250, 333, 500, 1000; at divisor 0 the text stays.
    if (DoShowNum >= 1) {
        Txt_ShowScore->SetText(std::to_string(NeedShow / DoShowNum));
        DoShowNum -= 1;
    }
}

void Cs_ShowScoreTxt::WriteState(StateWriter& w) const {
    w.Begin("Cs_ShowScoreTxt");
    w.Str("Txt_ShowScore", Txt_ShowScore->text());
    w.Int("NeedShow", NeedShow);
    w.Int("DoShowNum", DoShowNum);
    w.Real("NowTimer", NowTimer);
}
