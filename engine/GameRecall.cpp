/*
 * Finishes an interrupted slot game by the machine's rules and converts its progress to and from
 * the settings store. ReadGame rebuilds a GameInProgress from what WriteGame stored, and
 * FinishGame plays the remaining steps in order from the recorded one. Steps before that one are
 * skipped because their effects are already stored, and running them again would count them twice.
 */
#include "engine/GameRecall.h"
#include "engine/DoubleUp.h"
#include "engine/Outcome.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include <algorithm>
#include <string>

namespace game_recall {
namespace {
constexpr int32_t kSymbols = 10;

// The drawn window back into `v`: its lines and lit cells as its evaluation found them, and its
// win as drawn (the evaluation runs on a copy, so its jackpot step touches nothing).
void RestoreWindow(V42_Data& v, const GameInProgress& game) {
    // Win lines are not stored, only the window, so they are evaluated again from it. Only the
    // line and cell results are copied back, and the win comes from the record.
    V42_Data drawn = v;
    std::copy(std::begin(game.frame), std::end(game.frame), drawn.RollFrame);
    Evaluate_RollFrame(drawn);
    std::copy(std::begin(drawn.RollFrame), std::end(drawn.RollFrame), v.RollFrame);
    std::copy(std::begin(drawn.LineWin), std::end(drawn.LineWin), v.LineWin);
    std::copy(std::begin(drawn.LineWinType), std::end(drawn.LineWinType), v.LineWinType);
    std::copy(std::begin(drawn.Roll_Win), std::end(drawn.Roll_Win), v.Roll_Win);
    v.IsAny7 = drawn.IsAny7;
    v.WinScoreNum = game.win;
}

std::string FrameText(const int32_t* frame) {
    std::string text;
    // The clamp keeps each symbol to one digit, so the text has the nine characters ParseFrame
    // insists on.
    for (int i = 0; i < 9; ++i)
        text += char('0' + std::clamp(frame[i], 0, kSymbols - 1));
    return text;
}
// On failure `frame` may be partly overwritten, so it must not be used then.
bool ParseFrame(const std::string& text, int32_t* frame) {
    if (text.size() != 9) return false;
    for (int i = 0; i < 9; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        frame[i] = text[i] - '0';
    }
    return true;
}
} // namespace

GameSettled FinishGame(V42_Data& v, slot_rules::JackpotShares& shares, const GameInProgress& game) {
    GameSettled settled;
    // Each block moves this local step on, so a game enters at its recorded step and falls through
    // the later ones.
    GameStep step = game.step;
    int64_t stake = game.win;
    int32_t rate = game.rate;
    if (step == GameStep::ReelsDrawn) {
        RestoreWindow(v, game);
        slot_rules::MoveAllJackpotUnits(v, shares);
        Get_JPWinScoreNum(v);
        if (v.WinScoreNum >= 1) slot_rules::CountFeverLines(v);
        // Read back only after the jackpot step, which works on the win held in `v`. No double-up
        // has happened at this point, hence rate 1.
        stake = v.WinScoreNum;
        rate = 1;
        step = GameStep::WinKnown;
    }
    if (step == GameStep::WinKnown) {
        // A stake of 120 at rate 4 pays 480, and a lost double-up, rate 0, pays nothing. The floor
        // of 0 keeps a negative stored win from reducing the credit.
        settled.paid = std::max<int64_t>(double_up::Multiplied(stake, rate), 0);
        // A game whose win comes to nothing ends without the fever bonus check.
        step = settled.paid >= 1 ? GameStep::WinCounted : GameStep::None;
    }
    if (step == GameStep::WinCounted) {
        const slot_rules::FeverBonus bonus = slot_rules::CheckFeverBonus(v);
        settled.freeGames = bonus.freeGames;
        slot_rules::ClearFeverCounter(v, bonus.mode);
    }
    // Reached only by games recorded at this step. The block above clears its own counter and
    // leaves `step` alone, so nothing is cleared twice.
    if (step == GameStep::BonusShowing) slot_rules::ClearFeverCounter(v, game.bonusMode);
    return settled;
}

// All fields are written whatever the step, so no value from an earlier game stays behind.
void WriteGame(Prefs& prefs, const GameInProgress& game) {
    prefs.SetInt(store_keys::GameStep, static_cast<int32_t>(game.step));
    MyTools::SetLong(prefs, store_keys::GameWin, game.win);
    prefs.SetInt(store_keys::GameRate, game.rate);
    prefs.SetString(store_keys::GameFrame, FrameText(game.frame));
    prefs.SetInt(store_keys::GameBonusMode, game.bonusMode);
}

GameInProgress ReadGame(Prefs& prefs) {
    GameInProgress game;
    if (!prefs.HasKey(store_keys::GameStep)) return game;
    const int32_t step = prefs.GetInt(store_keys::GameStep, 0);
    // Checked before the cast, so FinishGame never receives a step it has no case for.
    if (step < int32_t(GameStep::None) || step > int32_t(GameStep::BonusShowing)) {
        Log::Error("settings store: \"" + std::string(store_keys::GameStep) + "\" holds " +
                   std::to_string(step) + ", no step of a game; no game in progress");
        return game;
    }
    game.step = static_cast<GameStep>(step);
    game.win = MyTools::GetLong(prefs, store_keys::GameWin, 0);
    game.rate = prefs.GetInt(store_keys::GameRate, 1);
    game.bonusMode = prefs.GetInt(store_keys::GameBonusMode, 0);
    if (game.step == GameStep::ReelsDrawn &&
        !ParseFrame(prefs.GetString(store_keys::GameFrame), game.frame)) {
        // Without its window the stop cannot be played: the win as drawn is paid as it stands.
        Log::Error("settings store: \"" + std::string(store_keys::GameFrame) +
                   "\" holds no window; paying the win as drawn");
        // Starting from WinKnown skips the jackpot step and the fever lines, and the unusable
        // window is not read.
        game.step = GameStep::WinKnown;
        game.rate = 1;
    }
    return game;
}

void WriteFreeGames(Prefs& prefs, int32_t freeGames) {
    prefs.SetInt(store_keys::FreeGames, std::max(freeGames, 0));
}

int32_t ReadFreeGames(Prefs& prefs) {
    // Clamped on reading as well as on writing, so a negative stored count gives no free games.
    return std::max(prefs.GetInt(store_keys::FreeGames, 0), 0);
}

} // namespace game_recall
