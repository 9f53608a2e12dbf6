// The three jackpots and the two fever counters in the settings store. The five keys are
// always written together, so "Jp_All" alone tells whether they exist.
#include "platform/Engine.h"
#include "platform/Store.h"
#include "state/MyTools.h"
#include "state/V42_Data.h"

void V42_Data::Get_JpScore() {
    if (!RunningContext().prefs.HasKey("Jp_All")) return;
    // A damaged entry keeps the jackpot it would have replaced rather than becoming 0.
    Jp_AllScore = MyTools::GetLong("Jp_All", Jp_AllScore);
    Jp_777Blue = MyTools::GetLong("Jp_777Blue", Jp_777Blue);
    Jp_777Red = MyTools::GetLong("Jp_777Red", Jp_777Red);
    // An absent counter is 0; one beyond 32 bits is damage and keeps the counter it would replace.
    Fever_01 =
        RunningContext().prefs.HasKey("Fever_01") ? RunningContext().prefs.GetInt("Fever_01", Fever_01) : 0;
    Fever_02 =
        RunningContext().prefs.HasKey("Fever_02") ? RunningContext().prefs.GetInt("Fever_02", Fever_02) : 0;
}

void V42_Data::Save_JpScore() {
    MyTools::SetLong("Jp_All", Jp_AllScore);
    MyTools::SetLong("Jp_777Blue", Jp_777Blue);
    MyTools::SetLong("Jp_777Red", Jp_777Red);
    RunningContext().prefs.SetInt("Fever_01", Fever_01);
    RunningContext().prefs.SetInt("Fever_02", Fever_02);
    RunningContext().prefs.Save();
}
