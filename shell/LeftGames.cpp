/*
 * Settles a machine game or wheel prize that the store still holds, and keeps the result for one
 * message. Finish returns early when there is neither; otherwise it applies the machine's
 * finishing rules to the stored values, pays the credit and saves once at the end. Paid, FreeGames
 * and ToTell stay in the session for the lobby, which shows Message and lowers ToTell. The state
 * writer at the bottom reports them only if the session holds a LeftGames.
 */
#include "shell/LeftGames.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "engine/GameRecall.h"
#include "engine/MachineRules.h"
#include "engine/Outcome.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "state/Credit.h"
#include "state/Grants.h"
#include "state/GsData.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "state/V42_Data.h"

void LeftGames::Finish(EngineContext& context) {
    Prefs& prefs = context.prefs;
    const game_recall::GameInProgress game = game_recall::ReadGame(prefs);
    const bool machine = game.step != game_recall::GameStep::None;
    const int64_t prize = Cs_LuckyBonusGame::TakeLeftPrize(prefs);
    if (!machine && prize == 0) return;

    // The machine's game on its stored jackpots, shares and fever counters, as the machine would
    // have finished it. A record of its own: the screen loads them again when it opens.
    game_recall::GameSettled settled;
    int64_t bonus = 0;
    if (machine) {
        V42_Data v;
        Get_JpScore(v, prefs);
        slot_rules::JackpotShares shares;
        Get_JpShares(shares, prefs);
        settled = game_recall::FinishGame(v, shares, game);
        Write_JpScore(v, prefs);
        Write_JpShares(shares, prefs);
        // Adds to free games already waiting: 3 stored and 5 granted leave 8 in the store, while
        // FreeGames keeps the 5 for the message.
        const int32_t freeGames = game_recall::ReadFreeGames(prefs) + settled.freeGames;
        game_recall::WriteFreeGames(prefs, freeGames);
        // The empty record makes the next start read GameStep::None, so this game cannot be paid a
        // second time.
        game_recall::WriteGame(prefs, {});
        // It counts towards the ad-count bonus as a game played to its end does (no ad follows),
        // unless free games follow it, which end it without the count.
        int32_t adsCnt = prefs.GetInt(store_keys::AdsCnt, slot_rules::kAdsNeedCnt);
        if (freeGames == 0 && slot_rules::CountGameForAdBonus(adsCnt, slot_rules::kAdsNeedCnt))
            bonus = kGamesBonusCoins;
        prefs.SetInt(store_keys::AdsCnt, adsCnt);
    }
    GsData& gs = context.session.Get<GsData>();
    Ledger& ledger = context.session.Get<Ledger>();
    // Works on a local balance and leaves GsData::MyCoins as it is. A stored credit that ParseLong
    // cannot read falls back to MyCoins.
    int64_t credit = MyTools::ParseLong(prefs.GetString(store_keys::Credit)).value_or(gs.MyCoins);
    Paid = AddCredit(ledger, credit, SaturatingAdd(settled.paid, prize), CreditKind::Win);
    Paid = SaturatingAdd(Paid, AddCredit(ledger, credit, bonus, CreditKind::Bonus));
    FreeGames = settled.freeGames;
    MyTools::SetLong(prefs, store_keys::Credit, credit);
    prefs.Save();
    // A game that paid nothing and gave no free games is finished without a message.
    ToTell = Paid > 0 || FreeGames > 0;
    Log::Info("A game left unfinished was finished: " + std::to_string(Paid) + " paid, " +
              std::to_string(FreeGames) + " free games");
}

std::string LeftGames::Message(bool english) const {
    std::string text = english ? "Your last game was finished!\n\n" : "上局遊戲完成!\n\n";
    if (Paid > 0) text += "+ " + std::to_string(Paid) + (english ? " " : " 分");
    if (FreeGames > 0) {
        const std::string n = std::to_string(FreeGames);
        // The line break is needed only after an amount: 250 paid and 5 free games give "+ 250 "
        // and then "Free X5" on its own line.
        text += (Paid > 0 ? "\n" : "") + (english ? "Free X" + n : "免費旋轉 X" + n);
    }
    return text;
}

namespace {
const bool registered = [] {
    StateRegistry::Add([](EngineContext& context, StateWriter& w) {
        const LeftGames* left = context.session.Find<LeftGames>();
        if (!left) return;
        w.Begin("LeftGames");
        w.Int("Paid", left->Paid);
        w.Int("FreeGames", left->FreeGames);
        w.Bool("ToTell", left->ToTell);
    });
    return true;
}();
} // namespace
