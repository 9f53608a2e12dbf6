// Each record's field table drives its `state` writer: every field of the table shows under
// "Record.Field" in a fresh engine's state, in the table's order and nothing else under that
// name; a changed field shows its new value; a fresh session starts from the declaration.
#include "platform/RecordFields.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoAdsInfo.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "slot/Cs_PlayV42.h"
#include "state/Credit.h"
#include "state/GsData.h"
#include "state/V42_Data.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The primary template is only declared, so a record type without a specialization here fails to
// compile. The name need not match the type: AdsShared appears in the state as "Ads".
template <class R> struct Named;
template <> struct Named<GsData> { static constexpr const char* name = "GsData"; };
template <> struct Named<V42_Data> { static constexpr const char* name = "V42_Data"; };
template <> struct Named<Ledger> { static constexpr const char* name = "Ledger"; };
template <> struct Named<AdmobInfo> { static constexpr const char* name = "AdmobInfo"; };
template <> struct Named<VideoAdsInfo> { static constexpr const char* name = "VideoAdsInfo"; };
template <> struct Named<AdsShared> { static constexpr const char* name = "Ads"; };
template <> struct Named<Cs_PlayV42::ClassState> { static constexpr const char* name = "Cs_PlayV42"; };
template <> struct Named<Cs_LuckyBonusGame::ClassState> {
    static constexpr const char* name = "Cs_LuckyBonusGame";
};

// A value of the field that differs from the one it had.
template <class V> void Change(V& v) {
    // The order of the cases matters: bool is an integral type too, and adding 7 to it would leave
    // true as true, so it is flipped before the integral case is tried. Anything that matches no
    // case is taken as a container, and each of its elements is changed in turn.
    if constexpr (requires { v.name(); }) // a flow state
        v = v.name() + "x";
    else if constexpr (std::is_same_v<V, bool>)
        v = !v;
    else if constexpr (std::is_integral_v<V>)
        v += 7;
    else if constexpr (std::is_same_v<V, std::string>)
        v += "x";
    else if constexpr (std::is_pointer_v<V>)
        v = reinterpret_cast<V>(std::uintptr_t{64}); // only shown as "there", never used
    else
        for (auto& e : v)
            Change(e);
}

template <class R> std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    // The comma fold runs left to right, so the names come out in the order of the tuple that
    // Fields() returns.
    std::apply([&](const auto&... f) { (names.push_back(std::string(Named<R>::name) + "." + f.name), ...); },
               R::Fields());
    return names;
}

template <class R> class RecordTable : public ::testing::Test {
  protected:
    HeadlessServices services;
    // Must stay declared after services: members are built in declaration order, and the engine
    // takes its services from that object.
    Engine engine{services.Services()};
    std::vector<std::pair<std::string, std::string>> State() {
        StateWriter w;
        StateRegistry::WriteAll(engine.context(), w);
        std::vector<std::pair<std::string, std::string>> mine;
        // The closing dot keeps out records whose name merely begins the same way: "Ads." does not
        // match a field of "AdsOther".
        const std::string prefix = std::string(Named<R>::name) + ".";
        for (const auto& [name, json] : w.fields())
            if (name.rfind(prefix, 0) == 0) mine.emplace_back(name, json);
        return mine;
    }
};
using Records = ::testing::Types<GsData, V42_Data, Ledger, AdmobInfo, VideoAdsInfo, AdsShared,
                                 Cs_PlayV42::ClassState, Cs_LuckyBonusGame::ClassState>;
TYPED_TEST_SUITE(RecordTable, Records);

TYPED_TEST(RecordTable, StateShowsEveryFieldOfTheTableInItsOrder) {
    std::vector<std::string> shown;
    for (const auto& [name, json] : this->State())
        shown.push_back(name);
    EXPECT_EQ(shown, TableNames<TypeParam>());
}

TYPED_TEST(RecordTable, EveryFieldShowsItsChangeAndAFreshSessionStartsFromTheDeclaration) {
    const auto before = this->State();
    TypeParam& record = this->engine.context().session.template Get<TypeParam>();
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    // Table entries without a `member` have no storage in the record to change, so
                    // they are skipped here and left out of the expected count below.
                    if constexpr (requires { f.member; }) Change(f.Of(record));
                }(),
                ...);
        },
        TypeParam::Fields());
    const auto after = this->State();
    // The comparison by position below indexes both lists, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(after.size(), before.size());
    size_t changed = 0;
    // Each entry adds 1 if it has a `member` and 0 if not, which gives the number of fields Change
    // was applied to.
    std::apply([&](const auto&... f) { ((changed += requires { f.member; }), ...); }, TypeParam::Fields());
    size_t differ = 0;
    for (size_t i = 0; i < after.size(); ++i)
        differ += after[i].second != before[i].second;
    EXPECT_EQ(differ, changed) << "a field of the table is not the record's own";

    // The first engine is still alive with its record changed, so a value shared between sessions
    // would show up in this one.
    HeadlessServices other;
    Engine fresh(other.Services());
    StateWriter w;
    WriteRecord(w, Named<TypeParam>::name, fresh.context().session.template Get<TypeParam>());
    StateWriter declared;
    WriteRecord(declared, Named<TypeParam>::name, TypeParam{});
    EXPECT_EQ(w.Json(), declared.Json());
    // Also ties the two ways of writing together: WriteRecord called directly must give the same
    // names and values as the registry gave for the first engine before the change.
    EXPECT_EQ(w.fields(), before);
}
} // namespace
