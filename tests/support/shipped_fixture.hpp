#pragma once
// A headless engine over the shipped assets, with the game's components
// registered and a throw-away data folder, for tests of shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/app/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "shell/game.hpp"
#include "support/engine_fixture.hpp"

namespace testsupport {

class ShippedAssetsTest : public ::testing::Test {
protected:
    explicit ShippedAssetsTest(std::string tag) : tag_(std::move(tag)) {}
    void SetUp() override {
        platform::setLogToStderr(false);
        data = freshDir(tag_);
        platform::setDataFolder(data);
        platform::registerEngineComponents();
        tussle::registerGameComponents();
        platform::EngineOptions o;
        o.headless = true;
        o.assetsDir = TUSSLE_ASSETS_DIR;
        engine = std::make_unique<platform::Engine>(o);
    }
    void TearDown() override {
        engine.reset();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        platform::setLogToStderr(true);
    }
    std::filesystem::path data;
    std::unique_ptr<platform::Engine> engine;

private:
    std::string tag_;
};

}  // namespace testsupport
