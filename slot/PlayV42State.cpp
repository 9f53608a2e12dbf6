// What the script driver's `state` shows of the screen: every field under its own name. Layout
// references show what they hold on screen: a label its text, an object or button whether it
// is shown, a picture its name.
#include "compare/Cs_Compare.h"
#include "platform/EngineContext.h"
#include "platform/StateWriter.h"
#include "slot/Cs_PlayV42.h"
#include "state/V42_Data.h"

namespace {
// A missing reference counts as not shown, so a field that is null writes false instead of being
// dereferenced.
bool Shown(const Component* c) {
    return c && c->gameObject->activeSelf();
}
bool Shown(const GameObject* o) {
    return o && o->activeSelf();
}
std::string TextOf(const Text* t) {
    return t ? t->text() : std::string();
}
// Builds the JSON array by hand for Raw, quoting the names. An unset picture becomes "", so a
// name's position still equals its index; n must not exceed the array's length.
std::string Pictures(const Sprite* s, int n) {
    std::string json = "[";
    for (int i = 0; i < n; ++i)
        json += (i ? "," : "") + StateWriter::Quote(s[i].valid() ? s[i].name() : "");
    return json + "]";
}
// Serves arrays of components and of game objects alike: the element type picks the matching Shown
// overload, and a null entry gives false in its own place.
template <class T> std::string ShownList(T* const* items, int n) {
    std::string json = "[";
    for (int i = 0; i < n; ++i)
        json += std::string(i ? "," : "") + (Shown(items[i]) ? "true" : "false");
    return json + "]";
}
} // namespace

void Cs_PlayV42::WriteState(StateWriter& w) const {
    w.Begin("Cs_PlayV42");
    // Twenty entries are ten symbols with two pictures each, plain at 2 * c and lit at 2 * c + 1,
    // as the layout fills them.
    w.Raw("Roll_Spr", Pictures(Roll_Spr, 20));
    w.Raw("Sound_Tx", Pictures(Sound_Tx, 2));
    w.Raw("Img_Line", ShownList(Img_Line, 8));
    w.Int("Cs_Roll42", CkeckRoll_OK()); // cells at rest; each cell writes its own record
    // The leading :: is needed because the class has a sound clip member called Button, which
    // hides the type's name in here.
    const std::pair<const char*, ::Button*> buttons[] = {
        {"MyBTN_BetOne", MyBTN_BetOne},     {"MyBTN_BetMax", MyBTN_BetMax},
        {"MyBTN_Spin", MyBTN_Spin},         {"MyBTN_Stop", MyBTN_Stop},
        {"MyBTN_AutoSpin", MyBTN_AutoSpin}, {"MyBTN_AutoStop", MyBTN_AutoStop},
        {"MyBTN_SoundOff", MyBTN_SoundOff}, {"MyBTN_Compare", MyBTN_Compare},
        {"MyBTN_Score", MyBTN_Score},       {"MyBTN_WatchAds", MyBTN_WatchAds}};
    for (auto& [name, b] : buttons)
        w.Bool(name, Shown(b));
    // Written apart from MyBTN_Stop, since a button can be on screen and still not accept presses.
    w.Bool("MyBTN_Stop_interactable", MyBTN_Stop && MyBTN_Stop->interactable);
    const std::pair<const char*, const Text*> labels[] = {
        {"Txt_TotalBet", Txt_TotalBet}, {"Txt_Credit", Txt_Credit},          {"Txt_WinScore", Txt_WinScore},
        {"Txt_JP_All", Txt_JP_All},     {"Txt_JP_777Blue", Txt_JP_777Blue},  {"Txt_JP_777Red", Txt_JP_777Red},
        {"Txt_JP_Fever", Txt_JP_Fever}, {"Txt_Fever01", Txt_Fever01},        {"Txt_Fever02", Txt_Fever02},
        {"Txt_GameTip", Txt_GameTip},   {"Txt_FreeGameCnt", Txt_FreeGameCnt}};
    for (auto& [name, t] : labels)
        w.Str(name, TextOf(t));
    w.Bool("Txt_ShowScore", Shown(Txt_ShowScore));
    const std::pair<const char*, const AudioClip*> clips[] = {
        {"Button", &Button},     {"RollRuning", &RollRuning}, {"RollStop", &RollStop},
        {"Roll_Win", &Roll_Win}, {"AddCoin", &AddCoin},       {"InFever", &InFever}};
    for (auto& [name, c] : clips)
        w.Str(name, c->name);
    w.Bool("Tip", Shown(Tip));
    w.Bool("WaitUI", Shown(WaitUI));
    w.Bool("PayTableUI", Shown(PayTableUI));
    w.Int("FreeGameCnt", FreeGameCnt);
    w.Bool("FreeGameUI", Shown(FreeGameUI));
    // Ck_Bonus points this at one of the two MyFever pictures when it grants free games; an empty
    // name means none is set.
    w.Str("ShowFever", ShowFever ? ShowFever->name : "");
    w.Raw("MyFever", ShownList(MyFever, 2));
    w.Bool("PlayCompareUI", Shown(PlayCompareUI));
    w.Int("Ads_cnt", Ads_cnt);
    w.Int("Ads_NeedCnt", Ads_NeedCnt);
    w.Int("Ads_mode", Ads_mode);
    w.Str("Roll_Audio", Roll_Audio ? Roll_Audio->clip.name : "");
    // The part of the win that AddScore has still to count into the credit.
    w.Int("NeedAddScore", NeedAddScore);
    w.Bool("IsAutoPlay", IsAutoPlay);
    w.Bool("bigwin", bigwin != nullptr);
    // Converting to double before dividing keeps the part below one unit, which whole-number
    // division would drop.
    const auto units = [](int64_t milli) { return double(milli) / slot_rules::JackpotShares::kMilliPerUnit; };
    // Growth that Cul_NewJp has added and Add_NewJP has not yet moved into the jackpots.
    w.Real("new_All_JP", units(NewJp.all));
    w.Real("new_Blue7_JP", units(NewJp.blue));
    w.Real("new_Red7_JP", units(NewJp.red));
    w.Real("new_Fever_JP", units(NewJp.fever));
    w.Real("NowTimer", NowTimer);
    w.Bool("IsFreeBonus", IsFreeBonus);
    w.Int("ShowBounsTimes", ShowBounsTimes);
    w.Int("FreeBonus_Mode", FreeBonus_Mode);
    w.Bool("IsInGame", IsInGame);
}

namespace {
// The flow state outlives the screen, so it is shown even while no screen is open.
const bool registered = RegisterRecordState<Cs_PlayV42::ClassState>("Cs_PlayV42");
} // namespace
