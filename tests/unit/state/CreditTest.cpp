/*
 * Checks how a balance changes: the coin and ticket functions update the caller's variable in
 * place, return the amount that really moved, and book that same amount in the ledger.
 */
#include "state/Credit.h"
#include "tests/unit/Records.h"
#include <gtest/gtest.h>
#include <limits>

namespace {
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(Credit, AddsSaturateAndBetsNeverGoBelowZero) {
    struct Case {
        int64_t coins, amount;
        CreditKind kind;
        int64_t after, moved;
    };
    // Bets are passed as positive amounts: 80 from 50 coins leaves 0 and moves 50. A negative
    // amount or a negative balance moves nothing, so -50 stays -50.
    const Case cases[] = {
        {10000, 80, CreditKind::Bet, 9920, 80},
        {50, 80, CreditKind::Bet, 0, 50},
        {10000, 3000, CreditKind::Reward, 13000, 3000},
        {kMax - 10, 5000, CreditKind::Bonus, kMax, 10},
        {kMax, 1, CreditKind::Win, kMax, 0},
        {100, -5, CreditKind::Win, 100, 0},
        {-50, 80, CreditKind::Bet, -50, 0},
    };
    for (const Case& c : cases) {
        Ledger ledger;
        int64_t coins = c.coins;
        EXPECT_EQ(AddCredit(ledger, coins, c.amount, c.kind), c.moved) << c.coins << " + " << c.amount;
        EXPECT_EQ(coins, c.after) << c.coins << " + " << c.amount;
        EXPECT_EQ(ledger.Net(), c.kind == CreditKind::Bet ? -c.moved : c.moved);
    }
}

TEST(Credit, TicketsStayWithinZeroAndInt32) {
    Ledger ledger;
    int32_t t = -3;
    // Raising -3 to 0 is not counted as tickets moved.
    EXPECT_EQ(AddTickets(ledger, t, -1), 0);
    EXPECT_EQ(t, 0);
    t = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(AddTickets(ledger, t, 2), 1);
    EXPECT_EQ(t, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ledger.Tickets, 1);
}
} // namespace
