#pragma once
// The lobby and the bonus wheel on a stepped engine: ad records at their start-of-run values,
// network readiness set by hand, and the helpers both screens' tests use.
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/RewardDispatcher.h"
#include "ads/VideoAdsClient.h"
#include "ads/VideoAdsInfo.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/adnet/AdNet.h"
#include "platform/adnet/AdService.h"
#include "shell/Cs_Lobby.h"
#include "tests/unit/Records.h"
#include "tests/unit/shell/ShellFixture.h"
#include "ui/Cs_MsgTip.h"
#include <string>

class LobbyFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Log::Clear();
        Rec<Cs_LuckyBonusGame::ClassState>().Play_PA = "Pa_Ini";
    }
    void TearDown() override {
        ShellFixture::TearDown(); // the client goes with the scene, and its show answers with it
    }

    // Which rewarded videos are loaded: the second network's rewarded unit and the main network.
    void Ready(bool second, bool main) {
        client.R_IsReady = second;
        Rec<AdsShared>().MyVideoAds = &client;
        Rec<AdmobInfo>().IsVideoLoaded = main ? "Yes" : "";
    }
    // What the last watch-ad press started: "second", "main" or "none"; then clears the marks.
    std::string Started() {
        std::string what = Rec<VideoAdsInfo>().Ads_Flow == "ShowRewardAds" ? "second"
                           : Rec<AdmobInfo>().IsVideoLoaded == "Show"      ? "main"
                                                                           : "none";
        Rec<VideoAdsInfo>().Ads_Flow = "";
        if (Rec<AdmobInfo>().IsVideoLoaded == "Show") Rec<AdmobInfo>().IsVideoLoaded = "Yes";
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
        while (Rec<Cs_LuckyBonusGame::ClassState>().Play_PA == state && n < max)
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

    // The second network's controller as a test drives it: on a scene object (it reaches the
    // game session through it) that stays inactive, so it never starts on its own.
    VideoAdsClient& UnstartedClient() {
        auto holder = std::make_unique<GameObject>("TestVideoAds");
        holder->SetActive(false);
        VideoAdsClient& c = holder->AddComponent<VideoAdsClient>();
        engine.scene().Add(std::move(holder));
        return c;
    }
    VideoAdsClient& client = UnstartedClient();
};
