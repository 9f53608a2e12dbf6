/*
 * Changes credit and tickets within their limits and books in the Ledger what really moved, not
 * what was asked.
 */
#include "state/Credit.h"
#include "platform/EngineContext.h"
#include "platform/StateWriter.h"
#include <algorithm>

int64_t AddCredit(Ledger& ledger, int64_t& coins, int64_t amount, CreditKind kind) {
    if (amount <= 0) return 0;
    const int64_t before = coins;
    if (kind == CreditKind::Bet) {
        // A bet takes at most what is there: 80 from 50 leaves 0 and books 50. A negative credit
        // stays as it is.
        coins = before - std::clamp<int64_t>(amount, 0, std::max<int64_t>(before, 0));
    } else {
        coins = SaturatingAdd(before, amount);
    }
    const int64_t moved = kind == CreditKind::Bet ? before - coins : coins - before;
    switch (kind) {
    case CreditKind::Bet:
        ledger.Bets = SaturatingAdd(ledger.Bets, moved);
        break;
    case CreditKind::Win:
        ledger.Wins = SaturatingAdd(ledger.Wins, moved);
        break;
    case CreditKind::Reward:
        ledger.Rewards = SaturatingAdd(ledger.Rewards, moved);
        break;
    case CreditKind::Bonus:
        ledger.Bonuses = SaturatingAdd(ledger.Bonuses, moved);
        break;
    }
    return moved;
}

int32_t AddTickets(Ledger& ledger, int32_t& tickets, int32_t delta) {
    // A negative count is read as 0, and that correction is not booked. Spending 5 of 3 tickets
    // leaves 0 and books -3.
    const int64_t before = std::max<int32_t>(tickets, 0);
    const int64_t after = std::clamp<int64_t>(before + delta, 0, std::numeric_limits<int32_t>::max());
    tickets = static_cast<int32_t>(after);
    ledger.Tickets += after - before;
    return static_cast<int32_t>(after - before);
}

namespace {
const bool registered = RegisterRecordState<Ledger>("Ledger");
} // namespace
