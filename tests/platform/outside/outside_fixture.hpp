#pragma once
// Every outside-service test runs against a fresh data folder, a stopped
// clock and an empty main-thread queue, with the log kept off stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../services/temp_folder.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/main_thread.hpp"

namespace outside_test {

class OutsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        platform::MainThread::clear();
        platform::setDataFolder(dataPath());
        clock = std::make_shared<platform::FakeClock>(*platform::parseUtc("2026-03-01T12:00:00Z"));
        platform::setClock(clock);
    }
    void TearDown() override {
        platform::MainThread::clear();
        platform::setClock(nullptr);
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        platform::setLogToStderr(true);
    }

    std::filesystem::path dataPath() const { return temp.path() / "data"; }
    void writeData(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(dataPath());
        services_test::writeFile(dataPath() / name, bytes);
    }

    services_test::TempFolder temp;
    std::shared_ptr<platform::FakeClock> clock;
};

}  // namespace outside_test
