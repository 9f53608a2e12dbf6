#pragma once
#include "compare/CompareFlow.h"
#include "engine/DoubleUp.h"
#include "platform/Audio.h"
#include "platform/Flow.h"
#include "platform/Sprite.h"
#include "platform/TimedBehaviour.h"
#include "platform/Widgets.h"
#include <functional>
#include <string>
#include <vector>

// The double-up card game: the player risks a win over up to five levels of guessing big
// (rank 7 or more) or small (rank 7 or less). It never touches the credit; the slot machine
// screen reads Cmp_WinRate once Play_PA reads "PA_Exit" and multiplies the win by it.
class Cs_Compare : public TimedBehaviour {
  public:
    static constexpr int DeckSize = double_up::kDeckSize;
    static constexpr int Levels = double_up::kLevels;

    FlowState<Cs_Compare> Play_PA{CompareFlow::PA_Start};
    CARDINFO AllPa[DeckSize];
    std::vector<Sprite> Spr_Card;
    Sprite Spr_CardBG;
    Image* NewCard[Levels] = {};
    Image* OldCard[Levels] = {};
    Text* Txt_NowLevel = nullptr;
    Text* Txt_WinScore = nullptr;
    Text* Txt_WinScore01 = nullptr;
    Text* Txt_WinTip01 = nullptr;
    Button* BTN_Compare = nullptr;
    Button* BTN_Score = nullptr;
    Button* BTN_Big = nullptr;
    Button* BTN_Small = nullptr;
    Button* BTN_Exit = nullptr;
    int32_t WinRate[Levels] = {2, 4, 8, 16, 50};
    int32_t Cmp_WinRate = 0;
    AudioClip Cmp_Win{"Cmp_Win"};
    AudioClip Cmp_Lose{"Cmp_Lose"};
    AudioClip Cmp_Btn{"Cmp_Btn"};
    // Called once a guess is decided, before anything shows it: the slot machine screen stores
    // the multiplier made sure of with it.
    std::function<void()> OnGuess;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Button handlers, each acting only in its own state.
    void Fun_GoCompare();
    void Fun_BTN_Big();
    void Fun_BTN_Small();
    void Fun_BTN_ExitScore();

    void ChangePlayFlow(const std::string& Go);
    static void SetBtn(Button* btn, bool sw);
    void Show_OldCard(int _start);
    void SetIni();
    bool Show_WinLose();
    void Show_NextPlay();

    // The multiplier the player has made sure of so far: 1 before any guess, the last won
    // level's rate (also while its result still blinks), 0 once a guess is lost. What a player
    // who leaves the machine mid-game is paid at.
    int32_t SecuredRate() const;
    // A win at a multiplier, saturating: a damaged jackpot can make the win itself huge.
    static int64_t Multiplied(int64_t win, int32_t rate);

    const char* StateName() const override { return "Cs_Compare"; }
    void WriteState(StateWriter& w) const override;

    static const FlowTable<Cs_Compare>& Flow();

  private:
    void Guess(bool big);
    void ShowLevel();
    Sprite CardPicture(const CARDINFO& card) const;
    void StepWin();
    void StepLose();

    AudioSource* Sound_Audio = nullptr;
    int32_t PassLV = 0;
    int32_t s_cnt = 0;
};
