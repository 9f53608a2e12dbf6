#pragma once
#include <cstdint>
#include <string>

// The credits the game grants beside the pay table, each named once (the texts that announce
// them are made from these too).
inline constexpr int64_t kVideoRewardCoins = 3000; // a rewarded video from the lobby or the machine
inline constexpr int64_t kGamesBonusCoins = 5000;  // the machine's bonus every few games

// "+ 3000 \n\n$：12345": the message of a paid video.
inline std::string VideoRewardMessage(int64_t credit) {
    return "+ " + std::to_string(kVideoRewardCoins) + " \n\n$：" + std::to_string(credit);
}
