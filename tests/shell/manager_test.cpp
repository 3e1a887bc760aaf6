// Manager: the singleton rule, the launch and end-of-run records, the quest
// and achievement counters, the episode index, the time-span text and the
// delete-all-progress tool.
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "manager_fixture.hpp"
#include "platform/core/registry.hpp"

namespace {

using namespace tussle;
using manager_test::ManagerFixture;

// Exercises Manager on components made by hand, with no frames running, and reads the outcome from
// the preferences, the captured log and the static Manager::instance. Creating a Manager writes
// the launch records and destroying it writes the end-of-run records, so the tests choose the
// moment with destroyNow, endFrame or applicationQuit. The quest and episode rules read the
// unlocked level from a GameData object, which savedStateAt supplies. The table tests share one
// Manager across their rows and therefore reset its fields and keys in each round.
class ManagerTest : public ManagerFixture {
protected:
    // A saved player state whose highest unlocked level is `level`.
    GameData* savedStateAt(int level) {
        GameData* g = make<GameData>("GameData");
        g->openedLevel(level);
        return g;
    }
};

TEST_F(ManagerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstKeepsItsValues) {
    Manager* first = make<Manager>("Manager");
    first->pause = true;
    first->CurrentEpisode = 4;
    Manager* second = make<Manager>("Manager copy");
    // The reference is taken while the copy can still be reached, so the lookup below tests the
    // object itself and not a dangling pointer.
    platform::ObjectRef secondObject = second->object();

    EXPECT_EQ(Manager::instance, first);
    EXPECT_TRUE(secondObject.isNone()) << "the copy is gone for every lookup at once";
    // Runs the copy's destruction hooks. Checking the instance again afterwards proves that the
    // leaving copy does not clear the pointer to the first Manager.
    endFrame();
    EXPECT_EQ(Manager::instance, first);
    EXPECT_TRUE(first->pause);
    EXPECT_EQ(first->CurrentEpisode, 4);
    EXPECT_TRUE(first->gameObject().isPersistent());
    EXPECT_EQ(remote->fetchCount(), 1) << "only the one that stays fetches the remote values";
}

TEST_F(ManagerTest, CreationStampsTheLaunchAndKeepsTheFirstSetupTime) {
    make<Manager>("Manager");
    EXPECT_EQ(platform::prefs().getString("FirstSetupTime"), "2026-03-01 12:00:00");
    EXPECT_EQ(platform::prefs().getString("OpenGameTime"), "2026-03-01 12:00:00");
    // The first Manager has to go before the second is made, or the second would count as a copy
    // and remove itself. The preferences outlive it, which is how the second launch finds
    // FirstSetupTime already set.
    destroyNow(Manager::instance);

    clock->advance(3600);
    make<Manager>("Manager");
    EXPECT_EQ(platform::prefs().getString("FirstSetupTime"), "2026-03-01 12:00:00") << "first launch only";
    EXPECT_EQ(platform::prefs().getString("OpenGameTime"), "2026-03-01 13:00:00");
}

TEST_F(ManagerTest, TheEndOfTheRunRecordsTheLobbyFriendAndTheSimplicity) {
    FriendsManager* friends = make<FriendsManager>("FriendsManager");
    AI* ai = make<AI>("AI");
    Manager* manager = make<Manager>("Manager");
    friends->SelectedLobbyFriendNum = 3;
    // The fraction is there to tell truncation from rounding: 2999.9 must be stored as 2999, not
    // 3000.
    ai->curruentsimplicity = 2999.9f;
    ai->WinLevel(2);

    platform::LogCapture log;
    clock->advance(90);
    destroyNow(manager);

    const platform::Prefs& p = platform::prefs();
    EXPECT_EQ(p.getInt("LastSelectedFriend", -1), 3);
    EXPECT_EQ(p.getInt("Lastcurruentsimplicity", -1), 2999) << "truncated toward zero";
    EXPECT_EQ(p.getString("CloseGameTime"), "2026-03-01 12:01:30");
    EXPECT_TRUE(log.contains("--APPLY SETTINGS"));
    // No separator stands between the two pairs: friend 3 and simplicity 2999 give "3/2999", and
    // win streak 2 with loss streak 0 follows at once as "2/0".
    EXPECT_TRUE(log.contains("3/29992/0")) << "friend / simplicity, win streak / loss streak";
    EXPECT_EQ(Manager::instance, nullptr);
}

// The friend and the simplicity come from other objects that may not exist at the end of a run.
// Each key is written on its own, so their absence must not stop CloseGameTime from being
// recorded.
TEST_F(ManagerTest, AMissingRosterOrBalancerLeavesOnlyItsOwnKeyOut) {
    Manager* manager = make<Manager>("Manager");
    destroyNow(manager);
    const platform::Prefs& p = platform::prefs();
    EXPECT_FALSE(p.hasKey("LastSelectedFriend"));
    EXPECT_FALSE(p.hasKey("Lastcurruentsimplicity"));
    EXPECT_TRUE(p.hasKey("CloseGameTime"));
}

// At quit the preferences are saved before the objects go, so the run's end
// is recorded at quit; the destruction that follows does not record it again.
TEST_F(ManagerTest, QuitRecordsTheEndOfTheRunOnce) {
    FriendsManager* friends = make<FriendsManager>("FriendsManager");
    make<Manager>("Manager");
    friends->SelectedLobbyFriendNum = 2;
    platform::LogCapture log;

    world->applicationQuit();
    EXPECT_EQ(platform::prefs().getInt("LastSelectedFriend", -1), 2);
    // Changed between quit and destruction on purpose: if clearing the world recorded the run a
    // second time, the stored friend would become 5 instead of staying 2.
    friends->SelectedLobbyFriendNum = 5;
    world->clear();

    EXPECT_EQ(platform::prefs().getInt("LastSelectedFriend", -1), 2);
    EXPECT_EQ(countLines(log, "--APPLY SETTINGS"), 1);
}

TEST_F(ManagerTest, TheCopyThatLosesRecordsNoEndOfRun) {
    make<Manager>("Manager");
    make<Manager>("Manager copy");
    platform::LogCapture log;
    // The copy's hooks run here while the first Manager lives on, so an end-of-run record at this
    // point could come only from the copy.
    endFrame();
    EXPECT_FALSE(log.contains("--APPLY SETTINGS"));
    EXPECT_FALSE(platform::prefs().hasKey("CloseGameTime"));
}

struct CounterCase {
    const char* what;
    bool achievement;  // SaveAchievement instead of QuestAddValue
    int openedLevel;
    int beginLevel;             // BeginLevelQuestEvent
    std::optional<int> before;  // the counter's stored integer, none = absent
    const char* beforeText;     // or a text stored under the key
    int add;
    std::optional<int> after;  // none = still absent
    const char* logLine;       // nullptr = no line
};

TEST_F(ManagerTest, QuestAndAchievementCountersCountFromTheirGate) {
    // The quest gate opens at the level itself: with a begin level of 20, level 19 leaves the key
    // absent and level 20 counts. A stored text reads as 0, so adding 2 gives 2, and INT_MAX plus
    // 5 stays at INT_MAX instead of wrapping to a negative number.
    const std::vector<CounterCase> cases = {
        {"below the quest level", false, 19, 20, std::nullopt, nullptr, 1, std::nullopt, nullptr},
        {"at the quest level, missing counter", false, 20, 20, std::nullopt, nullptr, 1, 1, "Q_CreateBomb =1"},
        {"existing counter", false, 40, 20, 12, nullptr, 1, 13, "Q_CreateBomb =13"},
        {"a text under the key counts from 0", false, 40, 20, std::nullopt, "x", 2, 2, "Q_CreateBomb =2"},
        {"no overflow at the top", false, 40, 20, INT_MAX, nullptr, 5, INT_MAX, nullptr},
        {"achievements count below the quest level", true, 1, 20, 4, nullptr, 3, 7, nullptr},
        {"achievements from nothing", true, 1, 20, std::nullopt, nullptr, 1, 1, nullptr},
    };
    GameData* saved = savedStateAt(1);
    Manager* manager = make<Manager>("Manager");
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Prefs& p = platform::prefs();
        // All rows use the same key, so it is removed first; otherwise the row that expects an
        // absent counter would depend on the order of the table.
        p.deleteKey("Q_CreateBomb");
        if (c.before) p.setInt("Q_CreateBomb", *c.before);
        if (c.beforeText) p.setString("Q_CreateBomb", c.beforeText);
        saved->openedLevel(c.openedLevel);
        manager->BeginLevelQuestEvent = c.beginLevel;

        platform::LogCapture log;
        if (c.achievement) {
            // Called on the class, not the instance: achievements skip the quest gate, which is
            // why level 1 still counts 4 + 3 = 7.
            Manager::SaveAchievement("Q_CreateBomb", c.add);
        } else {
            manager->QuestAddValue("Q_CreateBomb", c.add);
        }

        if (c.after) {
            EXPECT_EQ(p.getInt("Q_CreateBomb", -1), *c.after);
        } else {
            EXPECT_FALSE(p.hasKey("Q_CreateBomb"));
        }
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        if (c.achievement) {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// Setting follows the same level gate as adding. BeginLevelQuestEvent is left at its default here,
// so the test relies on that default lying above 5 and no higher than 20.
TEST_F(ManagerTest, QuestSetValueSharesTheGate) {
    GameData* saved = savedStateAt(5);
    Manager* manager = make<Manager>("Manager");
    manager->QuestSetValue("Q_CreateRow", 9);
    EXPECT_FALSE(platform::prefs().hasKey("Q_CreateRow"));
    saved->openedLevel(20);
    platform::LogCapture log;
    manager->QuestSetValue("Q_CreateRow", 9);
    EXPECT_EQ(platform::prefs().getInt("Q_CreateRow"), 9);
    EXPECT_TRUE(log.contains("Q_CreateRow =9"));
}

// With no GameData there is no unlocked level to compare, so the gate stays shut; the call must
// leave a log line and not create the key.
TEST_F(ManagerTest, WithoutSavedStateQuestCountersDoNotCount) {
    Manager* manager = make<Manager>("Manager");
    platform::LogCapture log;
    manager->QuestAddValue("Q_CreateBomb", 1);
    EXPECT_FALSE(platform::prefs().hasKey("Q_CreateBomb"));
    EXPECT_FALSE(log.lines().empty());
}

struct EpisodeCase {
    const char* what;
    int episode;
    std::vector<int> ranges;
    int openedLevel;
    int before;
    int expected;
    bool stored;  // "CurrentEpisode" written
};

TEST_F(ManagerTest, TheEpisodeIsTheNumberOfRangesBelowTheUnlockedLevel) {
    // The ranges are lengths added up, not end levels: {20, 30, 50} ends at levels 20, 50 and 100.
    // Level 51 is past two ends and gives 2, level 101 is past all three and gives 3. Level 20 is
    // not past the first end, so nothing is counted, and both the field and the key stay
    // untouched. The count stops at the smaller of the episode number and the list's size.
    const std::vector<EpisodeCase> cases = {
        {"past two ranges", 3, {20, 30, 50}, 51, 0, 2, true},
        {"past the first range", 3, {20, 30, 50}, 21, 0, 1, true},
        {"on the last level of the first range", 3, {20, 30, 50}, 20, 7, 7, false},
        {"past every range", 3, {20, 30, 50}, 101, 0, 3, true},
        {"only the ranges in use count", 2, {20, 30, 50}, 101, 0, 2, true},
        {"no episodes", 0, {20, 30, 50}, 51, 4, 4, false},
        {"fewer ranges than episodes", 5, {20, 30}, 60, 0, 2, true},
    };
    GameData* saved = savedStateAt(1);
    Manager* manager = make<Manager>("Manager");
    for (const EpisodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::prefs().deleteKey("CurrentEpisode");
        manager->episode = c.episode;
        manager->EpisodesRange = c.ranges;
        // Rows that expect no change start from 7 or 4, so a stray reset to 0 would show.
        manager->CurrentEpisode = c.before;
        saved->openedLevel(c.openedLevel);

        manager->SetCurrentEpisode();

        EXPECT_EQ(manager->CurrentEpisode, c.expected);
        if (c.stored) {
            EXPECT_EQ(platform::prefs().getInt("CurrentEpisode", -1), c.expected);
        } else {
            EXPECT_FALSE(platform::prefs().hasKey("CurrentEpisode"));
        }
    }
}

TEST(ManagerTimeSpan, ShowsTheTwoLargestUnits) {
    // The second unit has two digits and is dropped when zero, and anything smaller is cut, not
    // rounded: 7322 s is 2 h 2 min 2 s and reads "2h 02m". INT_MAX is 24855 days plus 11647 s,
    // which leaves 3 whole hours.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0m"},
        {59, "0m 59s"},
        {60, "1m"},
        {61, "1m 01s"},
        {3599, "59m 59s"},
        {3600, "1h"},
        {3660, "1h 01m"},
        {7322, "2h 02m"},
        {86399, "23h 59m"},
        {86400, "1d"},
        {90061, "1d 01h"},
        {900000, "10d 10h"},
        {INT_MAX, "24855d 03h"},
        {-5, "0m"},
        {-3700, "0m"},  // a span in the past reads as nothing left
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Manager::ShowLifeTimeInMinutes(seconds), text) << seconds << " s";
    }
}

#ifndef NDEBUG
TEST_F(ManagerTest, DeletingAllProgressClearsTheStoreTheFilesAndWhatTheObjectsHold) {
    FriendsManager* friends = make<FriendsManager>("FriendsManager");
    AI* ai = make<AI>("AI");
    NewLife* life = make<NewLife>("NewLife");
    GameData* data = make<GameData>("GameData");
    data->PlayerGold(500);
    data->openedLevel(12);
    data->WinGoldAmount = 40;
    Manager* manager = make<Manager>("Manager");
    // The files are written by hand so that there is something to delete, whatever the objects
    // have saved themselves.
    for (std::string_view file : {"friendsdata.dat", "gamedata.dat", "ai.dat"}) {
        ASSERT_TRUE(platform::dataFolder().replace(file, "saved"));
    }
    platform::prefs().setInt("CurrentEpisode", 3);
    manager->CurrentEpisode = 3;
    friends->SelectedFriendNum = friends->SelectedLobbyFriendNum = friends->SelectedBadFriendNum = 4;
    ai->Simplicity = 3000;
    ai->curruentsimplicity = 1234;
    ai->PlayerTotalWin = 9;
    ai->WinLevel(3);
    life->lives(2);
    life->timerForLife = 100;
    life->unlimitedLifePurchased = true;

    // Clearing the store alone is not enough: the live objects still hold the old values and would
    // write them back at their next save, so they have to be reset too.
    manager->deleteallkey();

    const platform::Prefs& p = platform::prefs();
    for (const char* key : {"CurrentEpisode", "WinLevel", "Lives", "FirstSetupTime", "OpenGameTime"}) {
        EXPECT_FALSE(p.hasKey(key)) << key;
    }
    for (std::string_view file : {"friendsdata.dat", "gamedata.dat", "ai.dat"}) {
        EXPECT_FALSE(platform::dataFolder().exists(file)) << file;
    }
    EXPECT_EQ(manager->CurrentEpisode, 0);
    EXPECT_EQ(friends->SelectedLobbyFriendNum, 0);
    EXPECT_EQ(friends->SelectedFriendNum, 0);
    EXPECT_EQ(ai->PlayerTotalWin, 0);
    EXPECT_EQ(ai->WinLevel(), 0);
    // Lives are full again in memory while the Lives key checked above is absent, so the reset
    // must not save the new count.
    EXPECT_EQ(life->lives(), life->maxLives);
    EXPECT_FALSE(life->unlimitedLifePurchased);
    EXPECT_EQ(life->timerForLife, 0);
    EXPECT_EQ(data->PlayerGold(), 0);
    EXPECT_EQ(data->openedLevel(), 1);
    EXPECT_EQ(data->WinGoldAmount, 0);

    // What the run writes afterwards is a fresh player's, not the deleted one.
    data->PlayerGems(1);
    auto saved = platform::dataFolder().readAll("gamedata.dat");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("\"Player_gold\":0,"), std::string::npos);
    EXPECT_NE(saved->find("\"opened_level\":1,"), std::string::npos);
    // Destroying the Manager records the end of the run into the cleared store. The simplicity
    // must be 3000, the number given to Simplicity above, and not the 1234 of the deleted run.
    destroyNow(manager);
    EXPECT_EQ(p.getInt("LastSelectedFriend", -1), 0);
    EXPECT_EQ(p.getInt("Lastcurruentsimplicity", -1), 3000);
    EXPECT_FALSE(p.hasKey("Lives"));
}

TEST_F(ManagerTest, DeletingAllProgressWithMissingFilesAndObjectsStillClearsTheStore) {
    Manager* manager = make<Manager>("Manager");
    manager->deleteallkey();
    // OpenGameTime was written when the Manager was created, so its absence shows that the
    // clearing ran although no roster, balancer, lives or saved state exists.
    EXPECT_FALSE(platform::prefs().hasKey("OpenGameTime"));
}
#endif

TEST_F(ManagerTest, TheDeleteProgressButtonExistsOnlyInDevelopmentBuilds) {
    // The type is looked up by name in the registry, which the fixture's setup fills before each
    // test, so no Manager object is needed.
    const platform::TypeInfo* type = platform::registry().find("Manager");
    ASSERT_NE(type, nullptr);
#ifdef NDEBUG
    EXPECT_EQ(type->method("deleteallkey"), nullptr);
#else
    EXPECT_NE(type->method("deleteallkey"), nullptr);
#endif
}

}  // namespace
