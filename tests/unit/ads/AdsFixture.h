#pragma once
// A stepped engine with the ad records, the stand-in networks and the UTC clock at their
// start-of-run values, and helpers to drive frames and press the ad overlay's buttons.
#include "ads/AdSettings.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/AppOpenAdManager.h"
#include "ads/VideoAdsInfo.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Store.h"
#include "platform/WallClock.h"
#include "platform/adnet/AdNet.h"
#include "platform/adnet/AdNetConfig.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

class AdsFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int64_t kStartUtc = HeadlessServices::kStartUtc;

    void SetUp() override {
        ResetRecords();
        Log::SetEcho(false);
        Log::Clear();
        Frame();
    }
    void TearDown() override {
        engine.scene().DestroyAll();
        ResetRecords();
    }
    static void ResetRecords() { AdSettings::Reset(); }

    // Applies "KEY=VALUE" settings; a wrong one fails the test.
    void Set(std::initializer_list<const char*> settings) {
        for (const char* s : settings)
            ASSERT_EQ(AdSettings::Apply(s), "") << s;
    }
    // The ad components of the start-up scene.
    GameObject& StartAds() { return *Instantiate("AdsRoot"); }

    void Frame() { engine.Step(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(double s) {
        const double until = engine.clock() + s - 1e-9;
        while (engine.clock() < until)
            Frame();
    }
    // Steps frames until `done` holds; false when `maxSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        const double until = engine.clock() + maxSeconds;
        while (!done()) {
            if (engine.clock() > until) return false;
            Frame();
        }
        return true;
    }

    GameObject* Active(const std::string& name) {
        auto found = engine.scene().FindActive(name);
        return found.size() == 1 ? found.front() : nullptr;
    }
    bool IsActive(const std::string& name) { return Active(name) != nullptr; }
    // Presses an active button (handled at the start of the next frame).
    void Press(const std::string& name) {
        GameObject* o = Active(name);
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        engine.ClickButton(o->GetComponent<Button>());
    }
    // Waits for the overlay's control, presses it, and lets the close reach the game.
    void CloseWith(const std::string& control, double maxSeconds = 30) {
        ASSERT_TRUE(RunUntil([&] { return IsActive(control); }, maxSeconds)) << control << " never appeared";
        Press(control);
        Frames(2);
    }

    bool Logged(const std::string& text) const {
        for (auto& l : Log::Lines())
            if (l.text == text) return true;
        return false;
    }
    bool LoggedError(const std::string& text) const {
        for (auto& l : Log::Lines())
            if (l.error && l.text == text) return true;
        return false;
    }
    int CountLogged(const std::string& text) const {
        int n = 0;
        for (auto& l : Log::Lines())
            n += l.text == text;
        return n;
    }

    HeadlessServices services;
    Engine engine{services.Services()};
    MemoryStore& store = services.store;
};
