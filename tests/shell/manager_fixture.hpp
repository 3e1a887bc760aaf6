#pragma once
// A bare world with fresh preferences, a fresh data folder, a stopped clock
// and fake remote configuration and ads, for tests of Manager and its
// neighbours. No engine: objects are made directly and the end of a frame is
// run by hand where a test needs destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "economy/new_life.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/remote_config.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/main_thread.hpp"
#include "platform/services/prefs.hpp"
#include "services/ads_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace manager_test {

class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        platform::setLogToStderr(false);
        platform::MainThread::clear();
        data = std::filesystem::temp_directory_path() /
               ("tussle-manager-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        platform::setDataFolder(data);
        platform::prefs().load();  // the new folder's (empty) preferences
        clock = std::make_shared<platform::FakeClock>(*platform::parseUtc("2026-03-01T12:00:00Z"));
        platform::setClock(clock);
        auto config = std::make_unique<platform::FakeRemoteConfig>();
        remote = config.get();
        platform::setRemoteConfig(std::move(config));
        auto fakeAds = std::make_unique<platform::FakeAds>();
        ads = fakeAds.get();
        platform::setAds(std::move(fakeAds));

        tussle::registerManager();
        tussle::registerFriendsManager();
        tussle::registerAI();
        tussle::registerNewLife();
        tussle::registerAdsManager();
        tussle::registerGameData();
        world = std::make_unique<platform::World>();
        platform::World::setCurrent(world.get());
    }

    void TearDown() override {
        world.reset();  // ends every object with its hooks
        platform::MainThread::clear();
        platform::setRemoteConfig(nullptr);
        platform::setAds(nullptr);
        platform::setClock(nullptr);
        platform::prefs().deleteAll();
        platform::prefs().shutdown();  // nothing unsaved is left for a later folder
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        platform::setLogToStderr(true);
    }

    template <class T>
    T* make(const std::string& name) {
        return world->createObject(name)->addComponent<T>();
    }
    // The end of the frame: destroyed objects run their hooks and go.
    void endFrame() { world->runDeferredDestruction(); }
    void destroyNow(platform::Component* c) { world->destroyImmediate(&c->gameObject()); }

    // Completes the remote fetch with `values` and delivers the completion.
    void arrive(const nlohmann::json& values, bool ok = true) {
        remote->setValues(values);
        remote->complete(ok);
        platform::MainThread::drain();
    }

    static long countLines(const platform::LogCapture& log, const std::string& text) {
        const auto lines = log.lines();
        return std::count(lines.begin(), lines.end(), text);
    }

    std::filesystem::path data;
    std::shared_ptr<platform::FakeClock> clock;
    platform::FakeRemoteConfig* remote = nullptr;
    platform::FakeAds* ads = nullptr;
    std::unique_ptr<platform::World> world;
};

}  // namespace manager_test
