#pragma once
// A roster on a headless engine over a throw-away assets folder and data
// folder: friend records whose definitions are written as resources, bad
// friend records with tiny figure templates, the saved player state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/remote_config.hpp"
#include "platform/services/files.hpp"
#include "platform/services/prefs.hpp"
#include "shell/game.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "support/engine_fixture.hpp"

namespace rostertest {

// One power rank of a definition, its numbers as text.
inline nlohmann::ordered_json rank(int health, int attack, int defense = 10, int trophy = 10, int required = 16,
                                   int intelligence = 40, int price = 0) {
    return {{"UpgradePrice", std::to_string(price)}, {"Health", std::to_string(health)},
            {"Attack", std::to_string(attack)},      {"AttackRequiedItemNumber", std::to_string(required)},
            {"WinTrophy", std::to_string(trophy)},   {"Intelligence", std::to_string(intelligence)},
            {"Defense", std::to_string(defense)}};
}

// A definition with `ranks` power ranks (rank k: health 20 + k, attack 5 + k).
inline nlohmann::ordered_json definition(const std::string& id, int ranks, int begin = 1, int cards = 10) {
    nlohmann::ordered_json d;
    d["Tag"] = nlohmann::ordered_json::array({{{"Name", id},
                                               {"About", "About " + id},
                                               {"Id", id},
                                               {"BeginLevel", std::to_string(begin)},
                                               {"RequiredCardNumber", std::to_string(cards)},
                                               {"Probability", "100"}}});
    d["PowerRank"] = nlohmann::ordered_json::array();
    d["Force"] = nlohmann::ordered_json::array();
    for (int k = 0; k < ranks; ++k) {
        d["PowerRank"].push_back(rank(20 + k, 5 + k));
        d["Force"].push_back({{"MiniBomb", 1}});
    }
    return d;
}

class RosterFixture : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = testsupport::freshDir("roster-data");
        platform::setDataFolder(data);
        platform::prefs().load();
        platform::setRemoteConfig(std::make_unique<platform::FakeRemoteConfig>());
        tussle::registerGameComponents();
        manager = w().createObject("Manager")->addComponent<tussle::Manager>();
        gameData = w().createObject("GameData")->addComponent<tussle::GameData>();
        for (int n = 0; n < 13; ++n)
            resource(std::string(tussle::FriendsManager::kBadFriendBase) + std::to_string(n),
                     R"({"name": "Bad_Friend_Base_)" + std::to_string(n) +
                         R"(", "components": [{"type": "BadFriend"}]})");
        roster = w().createObject("FriendsManager")->addComponent<tussle::FriendsManager>();
    }
    void TearDown() override {
        engine.reset();
        platform::setRemoteConfig(nullptr);
        platform::prefs().deleteAll();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(data);
        EngineTest::TearDown();
    }

    // Friend records, one per definition (null: a record whose definition is missing).
    void friends(const std::vector<nlohmann::ordered_json>& defs) {
        roster->FriendsSectors.clear();
        for (size_t i = 0; i < defs.size(); ++i) {
            tussle::FriendsSector record;
            record.DataText = "Defs/" + std::to_string(i);
            if (!defs[i].is_null()) resource(record.DataText, defs[i].dump());
            roster->FriendsSectors.push_back(record);
        }
        roster->BoostersSectors.assign(3, tussle::BoostersSector{});
        roster->BadFriendsSectors.assign(13, tussle::BadFriendsSector{});
        roster->awake();  // binds the records to the roster again
        roster->LoadFriendData();
    }

    // The roster's first frame: figures counted, definitions read, the file loaded or written.
    void startRoster() { roster->start(); }

    std::string fileBytes() const {
        return platform::dataFolder().readAll(tussle::FriendsManager::friend_data).value_or(std::string());
    }

    std::filesystem::path data;
    tussle::Manager* manager = nullptr;
    tussle::GameData* gameData = nullptr;
    tussle::FriendsManager* roster = nullptr;
};

}  // namespace rostertest
