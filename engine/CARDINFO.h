#pragma once
#include <cstdint>

// One playing card. The big/small rule looks at the rank alone.
struct CARDINFO {
    int32_t Num = 0;    // 1..52; card picture Num - 1 shows it
    int32_t cType = 0;  // suit 1..4
    int32_t cValue = 0; // rank 1..13
    bool operator==(const CARDINFO&) const = default;
};
