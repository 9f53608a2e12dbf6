/*
 * Drives DeviceSystem over a headless backend to check which links OpenURL lets through and which
 * listeners hear an app state change.
 */
#include "platform/Device.h"
#include "platform/Log.h"
#include <gtest/gtest.h>
#include <vector>

TEST(Device, OpensOnlyWebLinks) {
    HeadlessDevice backend;
    DeviceSystem device(backend);
    struct Case {
        const char* link;
        bool opened;
    } cases[] = {
        {"https://example.org/dev?id=1", true}, {"HTTP://example.org", true},
        {"file:///etc/passwd", false},          {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},   {"", false},
        {"ftp://example.org", false},           {" https://example.org", false},
    };
    Log::SetEcho(false);
    for (const auto& c : cases) {
        // Taken afresh for each link, so a "refused" line logged for an earlier one can't satisfy
        // this case.
        const size_t mark = Log::Lines().size();
        EXPECT_EQ(device.OpenURL(c.link), c.opened) << c.link;
        if (!c.opened) {
            EXPECT_TRUE(Log::Contains("refused", mark)) << c.link;
            EXPECT_NE(device.lastOpenedLink(), c.link);
        }
    }
    Log::SetEcho(true);
}

TEST(Device, AppStateListenersHearBackgroundAndForegroundUntilRemoved) {
    HeadlessDevice backend;
    DeviceSystem device(backend);
    std::vector<bool> heard;
    const int id = device.AddAppStateListener([&](bool foreground) { heard.push_back(foreground); });
    // A listener that removes itself while being called must not disturb the others.
    int selfRemoving = 0;
    // The id is known only once the call returns, so the lambda captures the variable by reference
    // and reads it when notified.
    selfRemoving = device.AddAppStateListener([&](bool) { device.RemoveAppStateListener(selfRemoving); });
    device.NotifyAppState(false);
    device.NotifyAppState(true);
    device.RemoveAppStateListener(id);
    // Both listeners are gone by now, so heard stays at the two earlier values.
    device.NotifyAppState(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}
