#pragma once
// The lobby and the bonus wheel on a stepped engine: ad records at their start-of-run values,
// network readiness set by hand, and the helpers both screens' tests use.
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoAdsClient.h"
#include "ads/VideoAdsInfo.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/adnet/AdNet.h"
#include "platform/adnet/AdService.h"
#include "shell/Cs_Lobby.h"
#include "tests/unit/shell/ShellFixture.h"
#include "ui/Cs_MsgTip.h"
#include <string>

class LobbyFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        AdmobInfo::Reset();
        VideoAdsInfo::Reset();
        Ads::Reset();
        Log::Clear();
        Cs_LuckyBonusGame::Play_PA = "Pa_Ini";
    }
    void TearDown() override {
        ShellFixture::TearDown();
        adnet::service::Advertisement::Forget(&client); // its show answers die with it
        Ads::Reset();
        AdmobInfo::Reset();
        VideoAdsInfo::Reset();
    }

    // Which rewarded videos are loaded: the second network's rewarded unit and the main network.
    void Ready(bool second, bool main) {
        client.R_IsReady = second;
        Ads::MyVideoAds = &client;
        AdmobInfo::IsVideoLoaded = main ? "Yes" : "";
    }
    // What the last watch-ad press started: "second", "main" or "none"; then clears the marks.
    std::string Started() {
        std::string what = VideoAdsInfo::Ads_Flow == "ShowRewardAds" ? "second"
                           : AdmobInfo::IsVideoLoaded == "Show"      ? "main"
                                                                     : "none";
        VideoAdsInfo::Ads_Flow = "";
        if (AdmobInfo::IsVideoLoaded == "Show") AdmobInfo::IsVideoLoaded = "Yes";
        return what;
    }

    Cs_Lobby* OpenLobby() {
        GameObject* o = Instantiate("Prefabs/GameLobby");
        Frames(1);
        return o ? o->GetComponent<Cs_Lobby>() : nullptr;
    }
    // The wheel alone, ready for a spin.
    Cs_LuckyBonusGame* OpenWheel() {
        GameObject* o = Instantiate("Prefabs/LuckBonusGame");
        Frames(2);
        return o ? o->GetComponent<Cs_LuckyBonusGame>() : nullptr;
    }
    Cs_LuckyBonusGame* Wheel() {
        auto found = engine.scene().FindActive("LuckBonusGame");
        return found.size() == 1 ? found.front()->GetComponent<Cs_LuckyBonusGame>() : nullptr;
    }
    void Press(Button* b) {
        engine.ClickButton(b);
        Frames(1);
    }
    // Steps frames while the wheel is in `state`; returns how many (at most `max`).
    int FramesWhile(const std::string& state, int max = 1000) {
        int n = 0;
        while (Cs_LuckyBonusGame::Play_PA == state && n < max)
            Frames(1), ++n;
        return n;
    }
    bool Logged(const std::string& text) const {
        for (auto& l : Log::Lines())
            if (l.text == text) return true;
        return false;
    }
    static bool Shown(const Cs_MsgTip* tip) { return tip && tip->gameObject->activeInHierarchy(); }
    static std::string Buttons(const Cs_MsgTip* tip) {
        std::string s;
        if (tip->Btn_NO->activeSelf()) s += "NO:" + tip->Tx_NO->text() + " ";
        if (tip->Btn_GO->activeSelf()) s += "GO:" + tip->Tx_GO->text() + " ";
        if (tip->Btn_OK->activeSelf()) s += "OK:" + tip->Tx_OK->text() + " ";
        return s;
    }

    VideoAdsClient client;
};
