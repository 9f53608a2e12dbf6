// The three jackpots and the two fever counters in the settings store. The five keys are
// always written together, so "Jp_All" alone tells whether they exist.
#include "engine/MachineRules.h"
#include "engine/Outcome.h"
#include "platform/Store.h"
#include "state/MyTools.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <cstdint>

void Get_JpScore(V42_Data& v, Prefs& prefs) {
    if (!prefs.HasKey("Jp_All")) return;
    // A damaged entry keeps the jackpot it would have replaced rather than becoming 0.
    v.Jp_AllScore = MyTools::GetLong(prefs, "Jp_All", v.Jp_AllScore);
    v.Jp_777Blue = MyTools::GetLong(prefs, "Jp_777Blue", v.Jp_777Blue);
    v.Jp_777Red = MyTools::GetLong(prefs, "Jp_777Red", v.Jp_777Red);
    // An absent counter is 0; one beyond 32 bits is damage and keeps the counter it would replace.
    v.Fever_01 = prefs.HasKey("Fever_01") ? prefs.GetInt("Fever_01", v.Fever_01) : 0;
    v.Fever_02 = prefs.HasKey("Fever_02") ? prefs.GetInt("Fever_02", v.Fever_02) : 0;
}

void Write_JpScore(const V42_Data& v, Prefs& prefs) {
    MyTools::SetLong(prefs, "Jp_All", v.Jp_AllScore);
    MyTools::SetLong(prefs, "Jp_777Blue", v.Jp_777Blue);
    MyTools::SetLong(prefs, "Jp_777Red", v.Jp_777Red);
    prefs.SetInt("Fever_01", v.Fever_01);
    prefs.SetInt("Fever_02", v.Fever_02);
}

void Save_JpScore(const V42_Data& v, Prefs& prefs) {
    Write_JpScore(v, prefs);
    prefs.Save();
}

void Get_JpShares(slot_rules::JackpotShares& shares, Prefs& prefs) {
    // A damaged or negative entry is no share: it can only be a part of a unit the bets added.
    auto read = [&prefs](const char* key) { return int64_t{std::max(prefs.GetInt(key, 0), 0)}; };
    shares.all = read(kJpAllShareKey);
    shares.blue = read(kJp777BlueShareKey);
    shares.red = read(kJp777RedShareKey);
}

void Write_JpShares(const slot_rules::JackpotShares& shares, Prefs& prefs) {
    auto write = [&prefs](const char* key, int64_t milli) {
        prefs.SetInt(key, static_cast<int32_t>(std::clamp<int64_t>(milli, 0, INT32_MAX)));
    };
    write(kJpAllShareKey, shares.all);
    write(kJp777BlueShareKey, shares.blue);
    write(kJp777RedShareKey, shares.red);
}
