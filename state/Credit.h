#pragma once
#include "platform/RecordFields.h"
#include <cstdint>
#include <limits>

// Every change of the player's credit and tickets goes through here: the sums saturate instead
// of wrapping (a damaged store can hold anything up to INT64_MAX), and each change is counted by
// its kind, so a soak run or a test can check that credit = start - bets + wins + rewards + bonuses.
enum class CreditKind { Bet, Win, Reward, Bonus };

struct Ledger {
    // Sums since the session began, each by kind (bets as a positive amount taken).
    int64_t Bets = 0;
    int64_t Wins = 0;
    int64_t Rewards = 0;
    int64_t Bonuses = 0;
    int64_t Tickets = 0; // tickets granted minus tickets spent

    // The fields in the order `state` shows them (platform/RecordFields.h).
    static constexpr auto Fields() {
        return std::tuple{Field("Bets", &Ledger::Bets), Field("Wins", &Ledger::Wins),
                          Field("Rewards", &Ledger::Rewards), Field("Bonuses", &Ledger::Bonuses),
                          Field("Tickets", &Ledger::Tickets)};
    }

    int64_t Net() const { return Wins + Rewards + Bonuses - Bets; }
};

// a + b clamped to [INT64_MIN, INT64_MAX].
constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}

// Adds `amount` (>= 0) to `coins` as a win, reward or bonus, or takes it as a bet; saturates,
// never goes below 0, and counts what was really moved. Returns the amount moved.
int64_t AddCredit(Ledger& ledger, int64_t& coins, int64_t amount, CreditKind kind);
// Adds `delta` tickets (negative to spend), clamped to [0, INT32_MAX]; returns what moved.
int32_t AddTickets(Ledger& ledger, int32_t& tickets, int32_t delta);
