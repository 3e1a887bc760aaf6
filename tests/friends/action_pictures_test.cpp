// Pictures of every friend power and every bad power in flight, drawn from
// the real play scene with the shipped art. Run by hand and looked at:
//   TUSSLE_PICTURES=/tmp/pictures ./tussle_tests --gtest_also_run_disabled_tests
//       --gtest_filter='ActionPictures.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/engine/play_harness.hpp"
#include "board/pieces/stage_loader.hpp"
#include "friends/ai.hpp"
#include "friends/friend.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/services/prefs.hpp"

namespace {

using tussle::BADPOWER_TYPE;
using tussle::POWER_TYPE;

// Saves screenshots of the friend's and the bad friend's powers in the running game, and
// separately checks that play moves the spawn weights. The picture tests take one path for each
// power: start the level, force that single power onto the figure, trigger the attack, save
// pictures at fixed frames and drop the app. They check little beyond the set-up and the saving,
// so the pictures have to be looked at. They go to the folder in TUSSLE_PICTURES, or to one under
// /tmp when that is unset or empty.
std::filesystem::path pictureDir() {
    const char* dir = std::getenv("TUSSLE_PICTURES");
    std::filesystem::path p = dir != nullptr && *dir != 0 ? dir : "/tmp/tussle_pictures";
    std::filesystem::create_directories(p);
    return p;
}

class ActionPictures : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "action-pictures"; }
    void shoot(const std::string& name) {
        const std::filesystem::path file = pictureDir() / (name + ".png");
        // EXPECT rather than ASSERT, so a picture that cannot be saved does not stop the remaining
        // ones.
        EXPECT_TRUE(app->engine().saveScreenshot(file)) << file;
    }
    void startLevel() {
        // The script waits for both figures by name, so the tests can reach them afterwards; the
        // run then goes on until the board is quiet, so that no power is fired among moving
        // pieces.
        start(1, "wait-quiet 30\nwait-for Friend_Bramble(Clone)\nwait-for Bad_Friend_Base_0(Clone)\nwait-seconds 1\n");
        ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
        ASSERT_TRUE(runUntil([] { return tussle::boardQuiet(); }, 60 * 10));
    }
    void shots(const std::string& name, const std::vector<int>& at) {
        // The numbers in at count frames from this call and must rise, as frame carries over
        // between shots: {6, 20} runs 6 frames, saves, runs 14 more and saves again.
        int frame = 0;
        for (int shot : at) {
            for (; frame < shot; ++frame) app->frame();
            shoot(name + "_" + std::to_string(shot));
        }
    }
};

TEST_F(ActionPictures, DISABLED_EveryFriendPower) {
    const std::pair<POWER_TYPE, const char*> powers[] = {
        {POWER_TYPE::MiniBomb, "minibomb"}, {POWER_TYPE::Rocket, "rocket"},      {POWER_TYPE::HRocket, "hrocket"},
        {POWER_TYPE::Bomb, "bomb"},         {POWER_TYPE::MedBomb, "medbomb"},    {POWER_TYPE::BigBomb, "bigbomb"},
        {POWER_TYPE::Cross, "cross"},       {POWER_TYPE::ColorHunter, "hunter"}, {POWER_TYPE::Rotor, "rotor"},
    };
    for (const auto& [power, name] : powers) {
        SCOPED_TRACE(name);
        startLevel();
        tussle::itemGrid& g = *board();
        tussle::Friend* buddy = g.Friend.get();
        ASSERT_NE(buddy, nullptr);
        tussle::FriendsManager& roster = *tussle::FriendsManager::instance;
        // Ranks count from 1 and the sectors from 0, hence the minus one. The reference matters:
        // the power list is replaced in the roster itself, not in a copy.
        auto& rank = roster.FriendsSectors[static_cast<size_t>(buddy->FrndIndex)]
                         .FriendPowerRankSectors[static_cast<size_t>(buddy->FriendPowerRank - 1)];
        rank.ForceSectors = {{power, 3}};
        buddy->UpdatePowerObjeList();
        for (int f = 0; f < 10; ++f) app->frame();
        // Exactly the required charge, so the attack can be fired without playing any turns.
        buddy->CurruentItemNumber = buddy->AttackRequiedItemNumber;
        buddy->FriendBar();
        buddy->ShootFriend();
        shots(std::string("friend_") + name, {6, 20, 34, 48, 80, 120});
        // The next power starts from a new app; the pointers and references taken above must not
        // be used after this.
        app.reset();
    }
}

TEST_F(ActionPictures, DISABLED_EveryBadPower) {
    // The numbers are cast straight to BADPOWER_TYPE, so a power beyond 13 gets no pictures until
    // the bound is raised.
    for (int b = 1; b <= 13; ++b) {
        const auto power = static_cast<BADPOWER_TYPE>(b);
        SCOPED_TRACE(b);
        startLevel();
        // The obstacle tip shows on the first ice attack only.
        if (b == 1) platform::prefs().deleteKey("IceHelpShowed");
        else platform::prefs().setInt("IceHelpShowed", 1);
        tussle::FriendsManager& roster = *tussle::FriendsManager::instance;
        platform::GameObject* figure = roster.SelectedBadFriend.get();
        ASSERT_NE(figure, nullptr);
        auto* bad = figure->getComponent<tussle::BadFriend>();
        bad->BadFriendForceSectors = {{power, 3}};
        bad->CreatePowerList();
        if (platform::GameObject* shelf = platform::world().find("BadPowerImage"))
            roster.StartCreatePowerImage(shelf, bad->BadPowerObjeList);
        for (int f = 0; f < 5; ++f) app->frame();
        // Starting the routine directly passes by the shot requests that otherwise lead up to the
        // attack.
        bad->startRoutine(bad->AddBadItem(0), "AddBadItem");
        shots("bad_" + std::to_string(b), {8, 24, 40, 60, 90, 140, 200});
        app.reset();
    }
}

}  // namespace

namespace {

class BalancerE2E : public playtest::PlayHarness {
protected:
    std::string dirName() const override { return "balancer-e2e"; }
};

// Under play the balancer keeps re-weighing the spare colours: after a few
// taps the spawn weights are no longer the level start's.
TEST_F(BalancerE2E, SpawnWeightsMoveDuringPlay) {
    start(10, "wait-quiet 30\nwait-for Bad_Friend_Base_0(Clone) 10\nwait-seconds 1\nautoplay 8\nwait-quiet 20\n");
    ASSERT_TRUE(scriptDone(60 * 200)) << app->script()->failure();
    const tussle::AI* ai = tussle::AI::instance;
    const tussle::StageLoader* level = tussle::StageLoader::Get();
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_GE(ai->StatusList.size(), 4u);
    ASSERT_EQ(level->itemWeight.size(), 6u);
    // The level start's weights for the three spare slots, in slot order. A slot of 100 holds no
    // colour and is skipped below, since it would index past the six weights.
    const int start[3] = {15, 15, 30};
    const int slots[3] = {ai->_StateWeight1, ai->_StateWeight2, ai->_StateWeight3};
    bool moved = false;
    for (int k = 0; k < 3; ++k)
        if (slots[k] != 100 && level->itemWeight[static_cast<size_t>(slots[k])] != start[k]) moved = true;
    EXPECT_TRUE(moved);
}

}  // namespace
