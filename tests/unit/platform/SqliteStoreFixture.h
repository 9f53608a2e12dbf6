#pragma once
// A settings file in a folder of its own, and a second program's connection to it.
#include "platform/SqliteStore.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("slot-store-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.db").string();
    }
    void TearDown() override {
        if (other) sqlite3_close(other);
        Run("chattr -i " + path + " " + dir.string() + " 2>/dev/null");
        if (mounted) umount2(dir.c_str(), MNT_DETACH);
        fs::remove_all(dir);
    }
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }
    // A store holding a credit, closed as the game leaves it.
    void WriteCredit(const std::string& credit) {
        SqliteStore s(path);
        s.Set("V42_Credit", {true, 0, credit});
        s.Save();
    }
    // A second program's connection, as raw SQL.
    void OtherExec(const char* sql) {
        if (!other) {
            ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        }
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "") << " in " << sql;
    }
    // The first column of the first row a query gives, as text ("" for none).
    std::string OtherQuery(const std::string& sql) {
        OtherExec("SELECT 1");
        sqlite3_stmt* st = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(other, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return value;
    }
    void ReleaseOther() {
        sqlite3_close(other);
        other = nullptr;
    }
    // Damaged copies are what a wrong verdict leaves behind.
    int SetAsideFiles() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().find(".damaged") != std::string::npos;
        return n;
    }
    fs::path dir;
    std::string path;
    sqlite3* other = nullptr;
    bool mounted = false;
};
