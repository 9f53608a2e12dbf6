#pragma once
#include <cstdint>
#include <string>

class EngineContext;

// A game the app was closed in the middle of (a machine game or a wheel spin), finished at the
// next start from what the store kept of it, and told to the player by the first lobby. One per
// game session.
struct LeftGames {
    int64_t Paid = 0;      // what finishing it paid into the credit
    int32_t FreeGames = 0; // the free games it granted, kept for the machine
    bool ToTell = false;   // the player has not been told yet

    // Finishes whatever the store holds unfinished, in one save with the credit it pays into.
    // Runs before the credit is read from the store.
    void Finish(EngineContext& context);
    // The short message for the player, in the game's language.
    std::string Message(bool english) const;
};
