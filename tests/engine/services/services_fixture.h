/*
 * Swaps process-wide state (paths, log sink and statics) for the length of one test and puts the
 * paths back afterwards. Because that state is global, two such tests must not run at once in one
 * process.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/statics.h"

// Fresh statics, a temporary data folder and the log lines of the test.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Statics::resetAll();
        std::string tmpl = (std::filesystem::temp_directory_path() / "svc-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer and
        // dir is taken from it afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        oldDataDir = eng::Paths::dataDir();
        oldContentRoot = eng::Paths::contentRoot();
        eng::Paths::setDataDir(dir);
        eng::Log::setSink([this](eng::LogLevel, const std::string& line) {
            // Lines can arrive from worker threads.
            std::lock_guard lock(logMutex);
            log.push_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture goes away.
        eng::Log::setSink({});
        eng::Statics::resetAll();
        eng::Paths::setDataDir(oldDataDir);
        eng::Paths::setContentRoot(oldContentRoot);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::filesystem::path oldDataDir, oldContentRoot;
    std::mutex logMutex;
    std::vector<std::string> log;
};
