#include "shell/Cs_Loading.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "state/GsData.h"
#include "state/MyTools.h"

int32_t Cs_Loading::LanguageModeFor(int systemLanguage) {
    return systemLanguage == int(SystemLanguage::Chinese) || systemLanguage == int(SystemLanguage::ChineseTraditional)
               ? 0
               : 1;
}

void Cs_Loading::Start() {
    Tcnt = 0;
    Pa = "ad_01";
    Device::SetResolution(720, 1280, true);
    Device::SetSleepTimeout(Device::NeverSleep);
    LoadCredit();
    LoadTickets();
    GsData::LanguageMode = LanguageModeFor(int(Device::systemLanguage()));
    NowTimer = Time::time;
}

void Cs_Loading::LoadCredit() {
    if (PlayerPrefs::HasKey("V42_Credit")) {
        // A damaged credit text reads as the current credit and then gets the low-credit reset.
        GsData::MyCoins = MyTools::GetLong("V42_Credit", GsData::MyCoins);
        if (GsData::MyCoins <= 999) {
            GsData::MyCoins = 10000;
            MyTools::SetLong("V42_Credit", GsData::MyCoins);
            PlayerPrefs::Save();
        } else if (!MyTools::ParseLong(PlayerPrefs::GetString("V42_Credit"))) {
            MyTools::SetLong("V42_Credit", GsData::MyCoins);
            PlayerPrefs::Save();
        }
    } else {
        MyTools::SetLong("V42_Credit", GsData::MyCoins);
        PlayerPrefs::Save();
    }
}

void Cs_Loading::LoadTickets() {
    if (PlayerPrefs::HasKey("V42_Tickets")) {
        GsData::MyTickets = PlayerPrefs::GetInt("V42_Tickets");
    } else {
        PlayerPrefs::SetInt("V42_Tickets", GsData::MyTickets);
        PlayerPrefs::Save();
    }
}

void Cs_Loading::Update() {
    Blink();
    AdWaitStep();
}

void Cs_Loading::Blink() {
    if (Time::time > NowTimer + 0.29) {
        Isshow = !Isshow;
        if (Txt_Load) Txt_Load->gameObject->SetActive(Isshow);
        NowTimer = Time::time;
        ++Tcnt;
    }
}

void Cs_Loading::AdWaitStep() {
    // Without ad networks there is no opening ad to wait for: hand over at the 16th blink.
    if (Pa == "ad_01" && Tcnt >= 16) HandOver();
}

void Cs_Loading::HandOver() {
    if (!Resources::HasPrefab("Prefabs/GameLobby")) {
        if (!lobbyMissingLogged_) Log::Info("Loading: no lobby in this build yet; staying on the loading screen");
        lobbyMissingLogged_ = true;
        return;
    }
    Instantiate("Prefabs/GameLobby");
    Destroy(gameObject);
}

void Cs_Loading::WriteState(StateWriter& w) const {
    w.Begin("Cs_Loading");
    w.Str("Pa", Pa);
    w.Int("Tcnt", Tcnt);
    w.Bool("Isshow", Isshow);
    w.Real("NowTimer", NowTimer);
}
