/*
 * Gives each test its own headless Engine over an empty folder in the system's temp directory.
 * SetUp builds both, so a test body first writes its scene and resource JSON there and then steps
 * the engine with frames. TearDown destroys the engine before deleting the folder it was given.
 */
#pragma once
// A headless engine over a throw-away assets folder, for tests that need
// real frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/services/log.hpp"

namespace testsupport {

inline std::filesystem::path freshDir(const std::string& tag) {
    static int counter = 0;
    // The process id separates test programs running at once, and the counter, shared by all tags,
    // separates calls within one: process 70's second call, with "assets", gives
    // tussle-test-assets-70-2.
    auto dir = std::filesystem::temp_directory_path() /
               ("tussle-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A reused process id can match a folder left by a run that died before TearDown.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    // ofstream creates no directories, so without this a first write into scenes would fail
    // silently.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        platform::registerEngineComponents();
        assets = freshDir("assets");
        platform::EngineOptions o;
        o.headless = true;
        o.assetsDir = assets;
        engine = std::make_unique<platform::Engine>(o);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(assets);
        platform::setLogToStderr(true);
    }
    platform::World& w() { return engine->world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
    void scene(const std::string& name, const std::string& json) {
        writeFile(assets / "scenes" / (name + ".json"), json);
    }
    // The path may hold subfolders: "a/b" lands in resources/a/b.json.
    void resource(const std::string& path, const std::string& json) {
        writeFile(assets / "resources" / (path + ".json"), json);
    }
    std::filesystem::path assets;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace testsupport
