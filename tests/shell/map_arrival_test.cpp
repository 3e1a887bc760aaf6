// The map's arrival sequence on the real map scene and the headless clock:
// what it waits for, what it shows, what it clears, and what it says.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/engine/play_harness.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/services/prefs.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/map_scene.hpp"
#include "shell/ui_helpers.hpp"

namespace {

using tussle::GameData;
using tussle::MapScene;

class MapArrival : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "map-arrival"; }

    struct Seen {
        double began = -1, ended = -1;  // game time of the map's start and of the sequence's end
        int iconFrames = 0;
        std::vector<std::string> bubbles;
        std::vector<std::string> info;
    };

    // Starts the game onto the map; `setup` runs once the map exists, before
    // its first frame, and `during` every frame after.
    Seen arrive(const std::function<void()>& setup, double seconds = 12,
                const std::function<void(MapScene&)>& during = {}) {
        start(0, "pref-int FirstOpenTalk 1\nwait-for MapScene 10\nwait-seconds " + std::to_string(seconds) + "\n");
        Seen seen;
        bool ready = false;
        const bool done = runUntil([&] { return app->script()->finished(); }, 60 * 60,
                                   [&] {
            MapScene* map = MapScene::instance.get();
            if (map == nullptr) return;
            if (!ready) {
                ready = true;
                setup();
                seen.began = platform::world().time();
                return;
            }
            if (seen.ended < 0 && !map->RequestUpdateLabels) seen.ended = platform::world().time();
            if (platform::world().find("FlyingIcon") != nullptr) ++seen.iconFrames;
            const std::string bubble = tussle::labelText(platform::world().find("Message"));
            if (!bubble.empty() && (seen.bubbles.empty() || seen.bubbles.back() != bubble))
                seen.bubbles.push_back(bubble);
            if (platform::world().find("InfoPopup(Clone)") != nullptr && tussle::Manager::instance != nullptr) {
                const std::string text = tussle::Manager::instance->MessageBoardInfo;
                if (seen.info.empty() || seen.info.back() != text) seen.info.push_back(text);
            }
            if (during) during(*map);
        });
        EXPECT_TRUE(done);
        EXPECT_FALSE(app->script()->failed()) << app->script()->failure();
        return seen;
    }
    static GameData& data() { return *GameData::instance; }
    static MapScene& map() { return *MapScene::instance.get(); }
};

TEST_F(MapArrival, NothingPendingTakesItsTimedWaitsAndFliesNothing) {
    const Seen seen = arrive([] {});
    ASSERT_GT(seen.ended, 0);
    // 1 s + 0.5 s + 2 s + 0.2 s of waits, plus about ten single frames.
    EXPECT_GE(seen.ended - seen.began, 3.7);
    EXPECT_LE(seen.ended - seen.began, 3.7 + 20.0 / 60);
    EXPECT_EQ(seen.iconFrames, 0);
    EXPECT_TRUE(seen.bubbles.empty());
    EXPECT_EQ(tussle::labelText(map().PlayButtonText.get()), "Play 1");
}

TEST_F(MapArrival, AFirstWinFliesEveryRewardInClearsItAndMovesThePlayButton) {
    std::vector<int> gold;  // the gold counter as it changes
    auto watch = [&gold](MapScene& m) {
        const std::string t = tussle::labelText(m.PlayerGold.get());
        if (!t.empty() && (gold.empty() || gold.back() != std::stoi(t))) gold.push_back(std::stoi(t));
    };
    const Seen seen = arrive(
        [] {
        GameData& d = data();
        d.openedLevel(2);
        d.PlayerGold(d.PlayerGold() + 26);
        d.PlayerStars(d.PlayerStars() + 3);
        d.PlayerXp(d.PlayerXp() + 10);
        d.PlayerName(std::string("Robin"));
        d.WinGoldAmount = 26;
        d.WinStarAmount = 3;
        d.WinXpAmount = 10;
        d.WinRowBreakerAmount = 2;
        d.WinFriendCardAmount = 1;
        tussle::Manager::instance->autoPopup = 2;
        },
        12, watch);
    // The gold only ever counts up: from what it was before the level to the
    // total, though the booster and card count-ups start while its coins fly.
    ASSERT_GE(gold.size(), 3u);
    EXPECT_EQ(gold.front(), 0);
    EXPECT_EQ(gold.back(), 26);
    for (std::size_t i = 1; i < gold.size(); ++i) EXPECT_GT(gold[i], gold[i - 1]) << i;
    EXPECT_GT(seen.iconFrames, 30);
    EXPECT_EQ(platform::world().find("FlyingIcon"), nullptr);
    EXPECT_EQ(data().WinGoldAmount, 0);
    EXPECT_EQ(data().WinStarAmount, 0);
    EXPECT_EQ(data().WinXpAmount, 0);
    EXPECT_EQ(data().WinRowBreakerAmount, 0);
    EXPECT_EQ(tussle::labelText(map().PlayerGold.get()), "26");
    EXPECT_EQ(tussle::labelText(map().PlayerXp.get()), "10");
    EXPECT_EQ(tussle::labelText(map().PlayButtonText.get()), "Play 2");
    ASSERT_FALSE(seen.bubbles.empty());
    EXPECT_EQ(seen.bubbles.front(),
              "Hey good job Robin I lost my friends. You need to collect their stickers to find them");
    // The play button moved on after 1 s more than the plain waits.
    EXPECT_GE(seen.ended - seen.began, 4.7);
}

TEST_F(MapArrival, AThirdWinInARowBringsAWinRemarkOnlyAfterALevelOfThisRun) {
    for (const bool menuToMap : {false, true}) {
        SCOPED_TRACE(menuToMap ? "first map of the run" : "after a level");
        const Seen seen = arrive(
            [menuToMap] {
            data().openedLevel(8);
            data().PlayerName(std::string("Robin"));
            platform::prefs().setInt("ShowHelpUpgrade", 1);
            tussle::AI::instance->WinLevel(3);
            tussle::Manager::instance->MenuToMap = menuToMap;
            },
            5);
        if (menuToMap) {
            EXPECT_TRUE(seen.bubbles.empty());
        } else {
            ASSERT_EQ(seen.bubbles.size(), 1u);
            bool known = false;
            for (int i = 0; i < 10; ++i) known = known || seen.bubbles[0] == MapScene::WinRemark(i, "Robin");
            EXPECT_TRUE(known) << seen.bubbles[0];
        }
        app.reset();
        std::filesystem::remove_all(dir);
    }
}

TEST_F(MapArrival, ANewEpisodeIsAnnouncedOncePerTier) {
    int closes = 0;
    const Seen seen = arrive([] { data().PlayerTotalTrophy(500); }, 10,
                             [&closes](MapScene& m) {
        // Close the information and restart the sequence, as a closing popup does.
        if (platform::GameObject* info = platform::world().find("InfoPopup(Clone)"); info != nullptr && closes < 1) {
            ++closes;
            platform::world().destroy(info);
            m.CheckRewards();
        }
    });
    ASSERT_EQ(seen.info.size(), 1u);
    EXPECT_EQ(seen.info[0], "Congratulations\nyou've reached the new episode.\nEpisode 2");
    EXPECT_EQ(platform::prefs().getInt("NewEpisodePopupShowed_1", 0), 1);
    EXPECT_EQ(platform::world().find("InfoPopup(Clone)"), nullptr);
}

TEST_F(MapArrival, AFriendRankBehindItsTrophiesIsRepaired) {
    arrive(
        [] {
        tussle::FriendsManager& friends = *tussle::FriendsManager::instance;
        tussle::FriendsSector& f = friends.FriendsSectors[std::size_t(friends.SelectedLobbyFriendNum)];
        f.TrophyRank(1);
        f.TrophyCount(350);
        data().TrophyRankUpAmount = 100;
        },
        5);
    const tussle::FriendsManager& friends = *tussle::FriendsManager::instance;
    const tussle::FriendsSector& f = friends.FriendsSectors[std::size_t(friends.SelectedLobbyFriendNum)];
    EXPECT_EQ(f.TrophyRank(), 4);
    EXPECT_EQ(tussle::labelText(map().FriendTrophySliderText.get()), "350/400");
}

TEST_F(MapArrival, ARankStepOfZeroSkipsTheRepair) {
    arrive(
        [] {
        tussle::FriendsManager& friends = *tussle::FriendsManager::instance;
        tussle::FriendsSector& f = friends.FriendsSectors[std::size_t(friends.SelectedLobbyFriendNum)];
        f.TrophyRank(1);
        f.TrophyCount(350);
        data().TrophyRankUpAmount = 0;
        },
        5);
    const tussle::FriendsManager& friends = *tussle::FriendsManager::instance;
    EXPECT_EQ(friends.FriendsSectors[std::size_t(friends.SelectedLobbyFriendNum)].TrophyRank(), 1);
}

TEST_F(MapArrival, ASecondStartWhileOneRunsIsIgnored) {
    int running = 0;
    const Seen seen = arrive([] {}, 6,
                             [&running](MapScene& m) {
        m.CheckRewards();
        if (m.isRoutineRunning("ArrivalSequence")) ++running;
    });
    // Each restart after the end runs a sequence of its own; while one runs
    // the starts are ignored, so it still ends after its own waits.
    EXPECT_LE(seen.ended - seen.began, 3.7 + 20.0 / 60);
    EXPECT_GT(running, 0);
}

}  // namespace

namespace {

// A remark's time takes away only the bubble it opened: a later remark that
// replaced it keeps its own 6 s.
TEST_F(MapArrival, ARemarkTakesAwayOnlyItsOwnBubble) {
    bool first = false, second = false;
    std::vector<std::pair<double, std::string>> shown;
    arrive([] {}, 14,
           [&](MapScene& m) {
        const double t = platform::world().time();
        if (!first && t > 5) {
            first = true;
            m.startRoutine(m.FriendTalk("first"), "FriendTalk");
        }
        if (!second && t > 8) {
            second = true;
            m.startRoutine(m.FriendTalk("second"), "FriendTalk");
        }
        shown.emplace_back(t, tussle::labelText(platform::world().find("Message")));
    });
    auto at = [&shown](double t) {
        for (const auto& [when, text] : shown)
            if (when >= t) return text;
        return std::string("?");
    };
    EXPECT_EQ(at(6), "first");
    EXPECT_EQ(at(11.5), "second") << "the first remark's time is up, but its bubble was already replaced";
    EXPECT_EQ(at(14.5), "");
}

// The profile shows the saved name, follows a new one in the next frame and
// keeps it when an empty name is saved.
TEST_F(MapArrival, TheProfileFollowsTheSavedName) {
    arrive([] { data().PlayerName(std::string("Robin")); }, 2);
    platform::GameObject* profile =
        platform::world().instantiate("Prefabs/Map/UserInfoPopup", platform::world().find("Canvas"));
    ASSERT_NE(profile, nullptr);
    app->frame();
    EXPECT_EQ(tussle::labelText(platform::world().find("Name")), "Robin");
    data().PlayerName(std::string("Kit"));
    app->frame();
    EXPECT_EQ(tussle::labelText(platform::world().find("Name")), "Kit");
    data().PlayerName(std::string(""));
    app->frame();
    EXPECT_EQ(tussle::labelText(platform::world().find("Name")), "Kit");
}

}  // namespace
