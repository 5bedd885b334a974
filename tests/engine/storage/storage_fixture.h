/*
 * Gives each storage test its own temporary data folder, a fixed save password and a captured log.
 * SetUp prepares them and TearDown closes the stores and removes the folder; in between, restart()
 * resets the engine's statics so that data is read from disk again. The helpers search the log and
 * run SQL on the database from outside the engine.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"
#include "engine/storage/prefs.h"
#include "engine/storage/save_lib.h"

// A fresh data folder per test, with the log captured; stores are closed around it.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Statics::resetAll();
        std::string tmpl = (std::filesystem::temp_directory_path() / "storage-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the folder name is taken from the buffer
        // after the call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        eng::Paths::setDataDir(dir);
        eng::Log::setSink([this](eng::LogLevel level, const std::string& line) { log.push_back({level, line}); });
        eng::SaveLib::setDefaults({"device-1234"});
    }
    // Resetting first closes the stores before their folder goes, and lets lines logged on the way
    // still reach the sink. The sink captures this fixture, so it has to be dropped before the
    // fixture dies.
    void TearDown() override {
        eng::Statics::resetAll();
        eng::Log::setSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

public:
    // A simulated restart: everything reopens from disk.
    void restart() {
        // The captured log is not cleared: lines from before the restart still count in logged().
        eng::Statics::resetAll();
        eng::SaveLib::setDefaults({"device-1234"});
        onRestart();
    }
    // Hook for derived fixtures, run after the reset and once the password is set again.
    virtual void onRestart() {}

    std::filesystem::path dbFile() const { return dir / "game.db"; }

    bool logged(eng::LogLevel level, const std::string& part) const {
        for (const auto& [l, line] : log)
            if (l == level && line.find(part) != std::string::npos) return true;
        return false;
    }
    bool anyLogContains(const std::string& part) const {
        for (const auto& entry : log)
            if (entry.second.find(part) != std::string::npos) return true;
        return false;
    }

    // Runs SQL on the database file through a separate connection; returns the first column of
    // each row as text.
    std::vector<std::string> sql(const std::string& statement) {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        // NULL and empty text both come back as "", and text ends at its first NUL, so binary
        // columns are better read with hex(). A statement without rows gives an empty vector, so
        // indexing [0] needs a row.
        auto collect = [](void* out, int n, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(n > 0 && values[0] ? values[0] : "");
            return 0;
        };
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), collect, &rows, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
        return rows;
    }

    std::filesystem::path dir;
    std::vector<std::pair<eng::LogLevel, std::string>> log;
};
