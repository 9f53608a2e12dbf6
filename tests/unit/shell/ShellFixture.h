#pragma once
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/Time.h"
#include "state/GsData.h"
#include <gtest/gtest.h>

// A fresh engine on an in-memory store, stepping 1/60 s a frame like the headless run.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GsData::Reset();
        PlayerPrefs::Use(&store);
        Device::SetSystemLanguage(SystemLanguage::English);
        Log::SetEcho(false);
    }
    void TearDown() override {
        engine.scene().DestroyAll();
        PlayerPrefs::Use(nullptr);
        Log::SetEcho(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    Engine engine;
    MemoryStore store;
};
