// The ad settings and network behaviour keys, the settings file, and the ad script commands.
#include "AdsFixture.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/ScriptCommands.h"
#include "tests/unit/Records.h"
#include <cstdio>
#include <fstream>

namespace {
// A KEY=VALUE text and whether AdSettings::Apply must take it. Apply answers with an error text
// that is empty on success, so ok is compared with e.empty().
struct SettingCase {
    const char* setting;
    bool ok;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case is named by its
// setting instead of a dump of its bytes.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.setting;
}

class AdSetting : public AdsFixture, public ::testing::WithParamInterface<SettingCase> {};

// The fill of the main network's rewarded ads is read before Apply, so a refused 1.5 can be shown
// not to have reached it. This is the one field compared; for a refused key elsewhere, such as
// main.init=maybe, it shows that the error did not disturb this fill.
TEST_P(AdSetting, IsTakenOrRefusedWithoutChangingAnything) {
    const adnet::Behaviour before = adnet::BehaviourOf(adnet::Network::Main, adnet::AdKind::Rewarded);
    const std::string e = AdSettings::Apply(GetParam().setting);
    EXPECT_EQ(e.empty(), GetParam().ok) << e;
    if (!GetParam().ok) {
        EXPECT_EQ(adnet::BehaviourOf(adnet::Network::Main, adnet::AdKind::Rewarded).fill, before.fill);
    }
}

// What is accepted depends on the network and kind as well as the value: show=unknown is taken for
// the second network's interstitial but refused for the main one's. Among the values, delay takes
// 0 but not -1, and IsTestMode takes true but not yes.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdSetting,
    ::testing::Values(
        SettingCase{"main.rewarded.fill=0.25", true}, SettingCase{"main.rewarded.fill=never", true},
        SettingCase{"main.rewarded.fill=1.5", false}, SettingCase{"main.rewarded.fill=", false},
        SettingCase{"main.rewarded.delay=0", true}, SettingCase{"main.rewarded.delay=-1", false},
        SettingCase{"main.rewarded.close_after=2.5", true}, SettingCase{"main.rewarded.colour=red", false},
        SettingCase{"main.rewarded", false}, SettingCase{"main.init=fail", true},
        SettingCase{"main.init=maybe", false}, SettingCase{"main.init.delay=3", true},
        SettingCase{"main.banner.show=fail", false}, SettingCase{"main.interstitial.show=unknown", false},
        SettingCase{"second.interstitial.show=unknown", true}, SettingCase{"second.banner.fill=never", false},
        SettingCase{"third.rewarded.fill=never", false}, SettingCase{"AdmobController.IsTestMode=true", true},
        SettingCase{"AdmobController.IsTestMode=yes", false}, SettingCase{"VideoAdsClient.gameId=77", true},
        SettingCase{"Lobby.moreGames=x", false}));

TEST_F(AdsFixture, SettingsFileSetsBothKindsOfKeysAndNamesAWrongLine) {
    const std::string path = ::testing::TempDir() + "ads_settings_test.txt";
    {
        // The inner block closes the stream, so the text is on disk before ApplyFile opens the
        // path.
        std::ofstream f(path);
        f << "# ad settings\n\nAdmobController.androidBanner = app/b1\n  main.banner.fill=never  \n"
             "main.rewarded.fill=sometimes\nVideoAdsClient.gameId=late\n";
    }
    const std::string e = AdSettings::ApplyFile(path);
    EXPECT_EQ(e, path + ":5: fill takes always, never or a probability from 0 to 1");
    // The blanks around the equals sign in the file are not part of the key or the value.
    EXPECT_EQ(AdSettings::Current().androidBanner, "app/b1");
    EXPECT_EQ(adnet::BehaviourOf(adnet::Network::Main, adnet::AdKind::Banner).fill, 0);
    EXPECT_EQ(AdSettings::Current().gameId, "5150042"); // after the wrong line: not read
    // A file that cannot be found is an error, not an empty set of settings.
    EXPECT_NE(AdSettings::ApplyFile(path + ".missing"), "");
    std::remove(path.c_str());
}

// DrawFill is given no generator, so its draws come from the running context. Reseeding that
// stream with the same number must therefore give the same total again.
TEST_F(AdsFixture, FillChanceDrawsOnTheCosmeticStream) {
    adnet::Behaviour b;
    b.fill = 0.5;
    RunningContext().cosmetic.Seed(7);
    int filled = 0;
    for (int i = 0; i < 10000; ++i)
        filled += adnet::DrawFill(b);
    // With chance 0.5 the mean of 10000 draws is 5000 and the standard deviation 50, so the bounds
    // lie four deviations away. The fixed seed makes the outcome the same on each run.
    EXPECT_GT(filled, 4800);
    EXPECT_LT(filled, 5200);
    RunningContext().cosmetic.Seed(7);
    int again = 0;
    for (int i = 0; i < 10000; ++i)
        again += adnet::DrawFill(b);
    EXPECT_EQ(again, filled); // a seed replays the same fills
}

// Runs a script command as a script would, by its registered name. An empty answer means success;
// an unknown name gives a text, so a test that expects "" fails with the name in its message.
std::string Command(const std::string& command, std::vector<std::string> args) {
    const ScriptCommands::Handler* h = ScriptCommands::Find(command);
    return h ? (*h)(RunningContext(), args) : "no command " + command;
}

struct ClockCase {
    const char* arg;
    int64_t seconds; // -1: refused
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.arg;
}

class ClockUtc : public AdsFixture, public ::testing::WithParamInterface<ClockCase> {};

// The clock is compared by difference, so the start time does not matter. -1 can mark a refusal
// because no accepted case moves the clock by one second back.
TEST_P(ClockUtc, MovesTheUtcClockByHours) {
    const int64_t before = RunningContext().utc.UtcSeconds();
    const std::string e = Command("clock-utc", {GetParam().arg});
    if (GetParam().seconds == -1) {
        EXPECT_NE(e, "");
        EXPECT_EQ(RunningContext().utc.UtcSeconds(), before);
    } else {
        EXPECT_EQ(e, "");
        EXPECT_EQ(RunningContext().utc.UtcSeconds() - before, GetParam().seconds);
    }
}

// A sign is required, which is why "4" is refused. "+3:59" is 3 * 3600 + 59 * 60 = 14340 seconds
// and "-0.5" is -1800; minutes stop at 59 and cannot follow a fraction of an hour.
INSTANTIATE_TEST_SUITE_P(Args, ClockUtc,
                         ::testing::Values(ClockCase{"+4", 14400}, ClockCase{"+3:59", 14340},
                                           ClockCase{"-0.5", -1800}, ClockCase{"+0.25", 900},
                                           ClockCase{"4", -1}, ClockCase{"+3.5:10", -1},
                                           ClockCase{"+3:60", -1}, ClockCase{"+x", -1}, ClockCase{"+", -1}));

TEST_F(AdsFixture, AdsCommandTakesSeveralSettingsAndReportsTheWrongOne) {
    EXPECT_EQ(Command("ads", {"second.interstitial.fill=never", "main.rewarded.show=fail", "main.init=ok"}),
              "");
    EXPECT_EQ(adnet::BehaviourOf(adnet::Network::Second, adnet::AdKind::Interstitial).fill, 0);
    EXPECT_EQ(adnet::BehaviourOf(adnet::Network::Main, adnet::AdKind::Rewarded).show,
              adnet::ShowOutcome::Fail);
    // The answer names the property that is wrong, without the path and line that ApplyFile puts
    // in front.
    EXPECT_EQ(Command("ads", {"main.rewarded.fill=always", "main.rewarded.bogus=1"}),
              "rewarded has no property \"bogus\"");
    // Called without settings the command reports an error rather than doing nothing in silence.
    EXPECT_NE(Command("ads", {}), "");
    EXPECT_NE(Command("app", {"sideways"}), "");
}
} // namespace
