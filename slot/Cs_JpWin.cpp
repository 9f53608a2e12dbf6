/*
 * Moves the prize from NeedShowScore to NoJpScore frame by frame and shows the part already moved.
 */
#include "slot/Cs_JpWin.h"
#include "platform/StateWriter.h"
#include <string>

void Cs_JpWin::Start() {
    TM_Score->SetText("0");
    NoJpScore = 0;
}

// The comparisons are strict, so 250 counts down through 150, 50, 40, 30, 20 and 10, then by ones.
int64_t Cs_JpWin::Step(int64_t left) {
    if (left > 10000000) return 1000000;
    if (left > 100000) return 100000;
    if (left > 10000) return 10000;
    if (left > 1000) return 1000;
    if (left > 100) return 100;
    if (left > 10) return 10;
    return 1;
}

void Cs_JpWin::Update() {
    if (NeedShowScore > 0) {
        const int64_t amount = Step(NeedShowScore);
        NeedShowScore -= amount;
        NoJpScore += amount;
    }
    TM_Score->SetText(std::to_string(NoJpScore));
}

void Cs_JpWin::WriteState(StateWriter& w) const {
    w.Begin("Cs_JpWin");
    w.Str("TM_Score", TM_Score->text());
    w.Int("NeedShowScore", NeedShowScore);
    w.Int("NoJpScore", NoJpScore);
}
