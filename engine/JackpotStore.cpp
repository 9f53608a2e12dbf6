// The three jackpots and the two fever counters in the settings store. The five keys are
// always written together, so "Jp_All" alone tells whether they exist.
#include "engine/MachineRules.h"
#include "engine/Outcome.h"
#include "platform/Store.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <cstdint>

void Get_JpScore(V42_Data& v, Prefs& prefs) {
    if (!prefs.HasKey(store_keys::JpAll)) return;
    // A damaged entry keeps the jackpot it would have replaced rather than becoming 0.
    v.Jp_AllScore = MyTools::GetLong(prefs, store_keys::JpAll, v.Jp_AllScore);
    v.Jp_777Blue = MyTools::GetLong(prefs, store_keys::Jp777Blue, v.Jp_777Blue);
    v.Jp_777Red = MyTools::GetLong(prefs, store_keys::Jp777Red, v.Jp_777Red);
    // An absent counter is 0; one beyond 32 bits is damage and keeps the counter it would replace.
    v.Fever_01 = prefs.HasKey(store_keys::Fever01) ? prefs.GetInt(store_keys::Fever01, v.Fever_01) : 0;
    v.Fever_02 = prefs.HasKey(store_keys::Fever02) ? prefs.GetInt(store_keys::Fever02, v.Fever_02) : 0;
}

void Write_JpScore(const V42_Data& v, Prefs& prefs) {
    MyTools::SetLong(prefs, store_keys::JpAll, v.Jp_AllScore);
    MyTools::SetLong(prefs, store_keys::Jp777Blue, v.Jp_777Blue);
    MyTools::SetLong(prefs, store_keys::Jp777Red, v.Jp_777Red);
    prefs.SetInt(store_keys::Fever01, v.Fever_01);
    prefs.SetInt(store_keys::Fever02, v.Fever_02);
}

void Save_JpScore(const V42_Data& v, Prefs& prefs) {
    Write_JpScore(v, prefs);
    prefs.Save();
}

void Get_JpShares(slot_rules::JackpotShares& shares, Prefs& prefs) {
    // A damaged or negative entry is no share: it can only be a part of a unit the bets added.
    auto read = [&prefs](const char* key) { return int64_t{std::max(prefs.GetInt(key, 0), 0)}; };
    shares.all = read(store_keys::JpAllShare);
    shares.blue = read(store_keys::Jp777BlueShare);
    shares.red = read(store_keys::Jp777RedShare);
}

void Write_JpShares(const slot_rules::JackpotShares& shares, Prefs& prefs) {
    auto write = [&prefs](const char* key, int64_t milli) {
        prefs.SetInt(key, static_cast<int32_t>(std::clamp<int64_t>(milli, 0, INT32_MAX)));
    };
    write(store_keys::JpAllShare, shares.all);
    write(store_keys::Jp777BlueShare, shares.blue);
    write(store_keys::Jp777RedShare, shares.red);
}
