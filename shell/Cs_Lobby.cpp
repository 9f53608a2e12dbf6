/*
 * Runs the lobby through Start, Update and the button handlers. Start shows the credit, opens the
 * two reward callbacks under this lobby and puts up the message about a finished game; Update then
 * opens a waiting wheel, polls for rewards and redraws the credit on request. The balance lives in
 * the session's GsData, and the label is only a copy that ShowCredit has to refresh after a
 * change. OnDestroy must close the registration, because the callbacks capture this.
 */
#include "shell/Cs_Lobby.h"
#include "ads/AdChoice.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/RewardDispatcher.h"
#include "ads/VideoAdsInfo.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Device.h"
#include "platform/EngineContext.h"
#include "platform/Resources.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "platform/adnet/AdService.h"
#include "shell/LeftGames.h"
#include "state/Credit.h"
#include "state/Grants.h"
#include "state/GsData.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "ui/Cs_MsgTip.h"

void Cs_Lobby::Start() {
    ShowCredit();
    Session<RewardDispatcher>().Open(this, reward_kind::Coins, [this] { GrantCoins(); });
    Session<RewardDispatcher>().Open(this, reward_kind::Tickets, [this] { GrantTickets(); });
    LeftGames& left = Session<LeftGames>();
    if (left.ToTell) {
        // Lowered as the message goes up, so a later lobby in the same session does not tell it
        // again.
        left.ToTell = false;
        ShowMessage(left.Message(Session<GsData>().English()));
    }
    // Only the first lobby of a run opens the wheel by itself; over a message, once it is read.
    if (Session<GsData>().IsShowBonusGameUI) {
        Session<GsData>().IsShowBonusGameUI = false;
        WheelAfterMessage = true;
    }
    // With no message up the wheel opens right here; otherwise Update tries again each frame until
    // the box is inactive.
    OpenWheelOnceTold();
}

void Cs_Lobby::OpenWheelOnceTold() {
    // A lobby without a MsgTip counts as having no message on screen.
    if (!WheelAfterMessage || (MsgTip && MsgTip->activeSelf())) return;
    WheelAfterMessage = false;
    BTN_LuckyBonusGame();
}

void Cs_Lobby::OnDestroy() {
    Session<RewardDispatcher>().Close(this);
}

void Cs_Lobby::Update() {
    OpenWheelOnceTold();
    Session<RewardDispatcher>().Poll(Context());
    if (Session<GsData>().ReShowCoins) {
        // Lowered as it is served, so one request redraws the label once.
        Session<GsData>().ReShowCoins = false;
        ShowCredit();
    }
}

void Cs_Lobby::GrantCoins() {
    // The payment comes first: the stored credit, the label and the message below are all taken
    // from the raised MyCoins.
    AddCredit(Session<Ledger>(), Session<GsData>().MyCoins, kVideoRewardCoins, CreditKind::Reward);
    MyTools::SetLong(Prefs(), store_keys::Credit, Session<GsData>().MyCoins);
    Prefs().Save();
    ShowCredit();
    ShowMessage(VideoRewardMessage(Session<GsData>().MyCoins));
}

void Cs_Lobby::GrantTickets() {
    Cs_LuckyBonusGame::PayVideoTickets(Context());
    ShowMessage(Cs_LuckyBonusGame::VideoTicketsMessage(Session<GsData>().English()));
}

void Cs_Lobby::BTN_FreeCoins() {
    const AdChoice::Network network = AdChoice::Rewarded(Records(), Ads_mode);
    if (network == AdChoice::Network::None)
        ShowMessage(Session<GsData>().English() ? "Sorry！No Ad Video. \nPlease try again later!"
                                                : "目前無廣告!!\n\n並請開啟手機網路！");
    else
        AdChoice::ShowRewarded(Records(), network);
    Session<RewardDispatcher>().Ask(Context(), reward_kind::Coins);
}

void Cs_Lobby::BTN_PlayV42() {
    adnet::service::Advertisement::Banner::Hide(false);
    const char* path = Session<GsData>().English() ? "vorn42/Prefabs/PlayV42_En" : "vorn42/Prefabs/PlayV42";
    // A missing slot machine has been logged by Instantiate; the player stays in a working lobby.
    if (!Instantiate(path)) return;
    Destroy(gameObject);
}

void Cs_Lobby::BTN_LuckyBonusGame() {
    // One wheel at a time: a tap in the first frame must not add one to the wheel the first
    // lobby opens by itself.
    if (Session<Cs_LuckyBonusGame::ClassState>().OpenWheels > 0) return;
    Instantiate("Prefabs/LuckBonusGame");
}

void Cs_Lobby::BTN_MoreGame() {
    Device().OpenURL(MoreGameLink);
}

void Cs_Lobby::BTN_QUIT() {
    Device().Quit();
}

void Cs_Lobby::ShowCredit() {
    if (Txt_MyCredit) Txt_MyCredit->SetText(std::to_string(Session<GsData>().MyCoins));
}

void Cs_Lobby::ShowMessage(const std::string& text) {
    // Without a Cs_Tip the text is dropped, but whatever the caller has already paid stands.
    if (Cs_Tip) Cs_Tip->Open({text, "", "", "OK", "Nothing", {}});
}

void Cs_Lobby::WriteState(StateWriter& w) const {
    w.Begin("Cs_Lobby");
    w.Int("Ads_mode", Ads_mode);
    w.Str("MoreGameLink", MoreGameLink);
    w.Bool("WheelAfterMessage", WheelAfterMessage);
}
