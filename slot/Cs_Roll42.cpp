#include "slot/Cs_Roll42.h"
#include "platform/EngineContext.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/StateWriter.h"

void Cs_Roll42::SetIni(const Sprite (&Pictures)[20], int32_t _inx) {
    for (int i = 0; i < 20; ++i)
        Roll_Tx[i] = Pictures[i];
    Roll_inx = _inx + 1;
    Roll_Cnt = 4 * _inx + 20;
    // Looks only: the opening pictures come from the cosmetic stream, never the outcome's.
    Roll_Img[1]->sprite = Roll_Tx[ptrdiff_t{2} * Cosmetic().Range(0, 10)];
}

void Cs_Roll42::Go(int32_t mode) {
    Roll_Type = mode;
    Roll_Cnt = 4 * Roll_inx + 16;
    Roll_PA = "Roll_0";
    Roll_Ok = false;
    Roll_BoxBG->color = Color{255, 255, 255, 255};
    IsWin = false;
    Roll_Box->gameObject->SetActive(false);
}

void Cs_Roll42::ShowWin() {
    IsWin = true;
    _show = false;
    DelayTime_0();
}

void Cs_Roll42::Start() {
    Roll_Box->gameObject->SetActive(false);
    Roll->gameObject->smoothMotion = true; // the strip moves on the tick
}

void Cs_Roll42::FixedUpdate() {
    if (Roll_PA == "Roll_0")
        FastStep();
    else if (Roll_PA == "Roll_1")
        SlowStep();

    if (IsWin && DelayTime_Ck(0.3)) {
        _show = !_show;
        DelayTime_0();
        // The resting symbol sits in the top slot once the strip has landed, so that is the
        // slot that blinks; the middle one is out of the window by then.
        Roll_Img[0]->sprite = Roll_Tx[2 * Roll_Type + (_show ? 1 : 0)];
    }
}

float Cs_Roll42::StripY() const {
    return -Roll->gameObject->transform.localPosition.y;
}
void Cs_Roll42::SetStripY(float y) {
    Roll->gameObject->transform.localPosition.y = -y;
}

void Cs_Roll42::FastStep() {
    float y = StripY() - 32;
    const bool wraps = y < -Step;
    if (wraps) {
        y = 0;
        ShiftDown();
        Roll_Cnt -= 1;
        if (Roll_Cnt != 0) {
            Roll_Img[0]->sprite = PassingPicture();
        } else {
            Roll_PA = "Roll_1";
            Roll_Img[0]->sprite = Roll_Tx[ptrdiff_t{2} * Roll_Type];
            Roll_Cnt1 = 1;
        }
    }
    SetStripY(y);
    if (wraps) Roll->gameObject->Jump(); // back to the top with the pictures shifted down
}

void Cs_Roll42::SlowStep() {
    float y = StripY() - 8;
    bool wraps = false;
    if (y == -Step) {
        Roll_Cnt1 -= 1;
        if (Roll_Cnt1 != 0) {
            y = 0;
            wraps = true;
            ShiftDown();
            Roll_Img[0]->sprite = PassingPicture();
        } else {
            Roll_PA = "Roll_OK";
            Roll_Ok = true;
        }
    }
    SetStripY(y);
    if (wraps) Roll->gameObject->Jump();
}

void Cs_Roll42::ShiftDown() {
    Roll_Img[2]->sprite = Roll_Img[1]->sprite;
    Roll_Img[1]->sprite = Roll_Img[0]->sprite;
}

// Symbol 9 never passes by: it shows only where it was drawn.
Sprite Cs_Roll42::PassingPicture() const {
    return Roll_Tx[ptrdiff_t{2} * Cosmetic().Range(0, 9)];
}

const char* Cs_Roll42::StateName() const {
    return gameObject ? gameObject->name.c_str() : "Cs_Roll42";
}

void Cs_Roll42::WriteState(StateWriter& w) const {
    w.Begin(StateName());
    w.Int("Roll_Cnt", Roll_Cnt);
    w.Int("Roll_Cnt1", Roll_Cnt1);
    w.Int("Roll_Type", Roll_Type);
    w.Str("Roll_PA", Roll_PA);
    w.Int("Roll_inx", Roll_inx);
    w.Real("Roll_Y", StripY());
    std::string pictures = "[";
    for (int i = 0; i < 3; ++i)
        pictures += (i ? "," : "") +
                    StateWriter::Quote(Roll_Img[i]->sprite.valid() ? Roll_Img[i]->sprite.name() : "");
    w.Raw("Roll_Img", pictures + "]");
    w.Bool("Roll_Box", Roll_Box->gameObject->activeSelf());
    w.Bool("Roll_Ok", Roll_Ok);
    w.Bool("IsWin", IsWin);
    w.Real("NowTimer", NowTimer);
    w.Bool("_show", _show);
}
