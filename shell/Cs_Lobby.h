#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include <cstdint>
#include <string>

class Cs_MsgTip;

// The home screen: the credit, and the ways out to the slot machine (which replaces the lobby),
// the bonus wheel (which opens over it), free coins for a rewarded video, more games and quit.
class Cs_Lobby : public Component {
  public:
    // The maker's developer page in the app store (a layout setting).
    static constexpr const char* DefaultMoreGameLink = "https://play.google.com/store/apps/dev?id=5150420042";

    Text* Txt_MyCredit = nullptr;
    GameObject* MsgTip = nullptr;
    Cs_MsgTip* Cs_Tip = nullptr;
    int32_t Ads_mode = 0; // every new lobby starts with the second network
    std::string MoreGameLink = DefaultMoreGameLink;
    // The wheel this lobby opens by itself waits for a message on screen to be closed.
    bool WheelAfterMessage = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BTN_PlayV42();
    void BTN_LuckyBonusGame();
    void BTN_FreeCoins();
    void BTN_MoreGame();
    void BTN_QUIT();

    const char* StateName() const override { return "Cs_Lobby"; }
    void WriteState(StateWriter& w) const override;

  private:
    void ShowCredit();
    void OpenWheelOnceTold();
    // A video the lobby asked for pays credits; a ticket video whose wheel has closed pays its
    // tickets here, under it.
    void GrantCoins();
    void GrantTickets();
    void ShowMessage(const std::string& text);
};
