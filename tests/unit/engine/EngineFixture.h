#pragma once
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Store.h"
#include "state/V42_Data.h"
#include "tests/unit/Records.h"
#include <array>
#include <gtest/gtest.h>
#include <string>

// Fresh class-initialisation values, an in-memory store and an outcome stream with a fixed seed
// and an empty queue.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        EXPECT_EQ(RunningContext().outcome.QueueError(), "");
        Log::SetEcho(true);
    }

    // A window written as it looks on screen, "top middle bottom", e.g. "123 234 412".
    static std::array<int32_t, 9> Screen(const std::string& rows) {
        static constexpr int kCellAt[9] = {3, 4, 5, 0, 1, 2, 6, 7, 8};
        std::array<int32_t, 9> cells{};
        int k = 0;
        for (char c : rows)
            if (c != ' ') cells[kCellAt[k++]] = c - '0';
        EXPECT_EQ(k, 9) << rows;
        return cells;
    }
    static std::string ScreenOf(const int32_t* cells) {
        static constexpr int kCellAt[9] = {3, 4, 5, 0, 1, 2, 6, 7, 8};
        std::string s;
        for (int k = 0; k < 9; ++k)
            s += (k && k % 3 == 0 ? " " : "") + std::to_string(cells[kCellAt[k]]);
        return s;
    }
    static void Load(const std::array<int32_t, 9>& cells) {
        for (int i = 0; i < 9; ++i)
            Rec<V42_Data>().RollFrame[i] = cells[i];
    }
    // The evaluation of a drawn window, as the spin runs it.
    static void Evaluate(const std::string& rows, int32_t bet) {
        Load(Screen(rows));
        Rec<V42_Data>().TotalBet = bet;
        Evaluate_RollFrame(Rec<V42_Data>());
    }
    static void Queue(std::initializer_list<int64_t> draws) {
        for (int64_t d : draws)
            RunningContext().outcome.Queue(d);
    }

    HeadlessServices services;
    Engine engine{services.Services(20240601)};
    MemoryStore& store = services.store;
};
