#pragma once
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "state/GsData.h"
#include <gtest/gtest.h>

// A fresh engine on its own in-memory store and silent audio, stepping 1/60 s a frame like the
// headless run.
class ShellFixture : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        engine.scene().DestroyAll();
        Log::SetEcho(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0 / 60);
    }
    HeadlessServices services;
    Engine engine{services.Services()};
    MemoryStore& store = services.store;
    SilentAudio& audio = services.audio;
};
