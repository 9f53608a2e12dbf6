#pragma once
#include "platform/Sprite.h"
#include "platform/TimedBehaviour.h"
#include "platform/Widgets.h"
#include <cstdint>
#include <string>

// One cell of the 3 x 3 window: a short strip of three pictures sliding past a mask, fast for
// a number of symbol steps that grows with the cell's place, then one slow step that lands on
// the symbol the outcome engine drew before the spin. Motion counts fixed ticks, not frames.
class Cs_Roll42 : public TimedBehaviour {
  public:
    static constexpr float Step = 160; // one symbol step in strip units

    Sprite Roll_Tx[20];
    int32_t Roll_Cnt = 0;
    int32_t Roll_Cnt1 = 0;
    int32_t Roll_Type = 0;
    std::string Roll_PA;
    int32_t Roll_inx = 0;
    Image* Roll = nullptr;
    Image* Roll_Img[3] = {};
    Image* Roll_Box = nullptr;
    Image* Roll_BoxBG = nullptr;
    bool Roll_Ok = false;
    bool IsWin = false;
    bool _show = false;

    void SetIni(const Sprite (&Pictures)[20], int32_t _inx);
    void Go(int32_t mode);
    void ShowWin();

    void Start() override;
    void FixedUpdate() override;

    // The strip's travel, falling as the strip runs (0 at the top of a step, -160 at its end).
    // Our transforms are y down, so it is kept negated there and the pictures run downward.
    float StripY() const;
    void SetStripY(float y);

    const char* StateName() const override;
    void WriteState(StateWriter& w) const override;

  private:
    void FastStep();
    void SlowStep();
    void ShiftDown();
    Sprite PassingPicture() const;
};
