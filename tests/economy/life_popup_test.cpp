// The lives popup: refill every missing life for gems at the price of the
// moment, lead to the shop when the gems are short, and charge nothing while
// lives are unlimited. And the run's close keys at a pause.
#include <gtest/gtest.h>

#include "economy/life.hpp"
#include "economy/new_life.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager_fixture.hpp"

namespace {

using tussle::LifePopup;

// A popup with its labels and button is built over a player with three of five lives, and its
// click handler is called directly. The popup takes the lives from NewLife and the gems from
// GameData, and works out the cost from the manager's price per life. Its labels are filled by
// updatelife, so a test that changes the lives must call that or click before reading them.
class LifePopupTest : public manager_test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        platform::registerEngineComponents();
        tussle::registerLife();
        m = make<tussle::Manager>("Manager");
        m->recoveryCostPerLife = 20;
        data = make<tussle::GameData>("GameData");
        // Stored before NewLife is made, because it takes its starting lives from the preferences.
        platform::prefs().setInt("Lives", 3);
        life = make<tussle::NewLife>("NewLife");
        platform::GameObject* root = world->createObject("LifePopup");
        remain = label("Remain", root);
        platform::GameObject* price = world->createObject("Price", root);
        cost = label("Cost", price);
        button = world->createObject("Recovery", root);
        popup = root->addComponent<LifePopup>();
        popup->lifeRemain = remain;
        popup->recoveryCost = cost;
        popup->recoveryButton = button;
        popup->updatelife();
    }
    platform::GameObject* label(const char* name, platform::GameObject* parent) {
        platform::GameObject* o = world->createObject(name, parent);
        o->addComponent<platform::LegacyText>();
        return o;
    }
    static std::string text(platform::GameObject* o) { return o->getComponent<platform::Label>()->text; }

    tussle::Manager* m = nullptr;
    tussle::GameData* data = nullptr;
    tussle::NewLife* life = nullptr;
    LifePopup* popup = nullptr;
    platform::GameObject *remain = nullptr, *cost = nullptr, *button = nullptr;
};

TEST_F(LifePopupTest, RefillsForGemsAtThePriceOfTheClick) {
    EXPECT_EQ(text(remain), "3/5");
    // Two lives are missing at 20 gems each.
    EXPECT_EQ(text(cost), "40");
    data->PlayerGems(100);
    // The label still says 40, but the click counts again: one life for 20 gems, leaving 80.
    life->lives(4);  // the timer brought one while the popup was open
    popup->RecoveryButtonClick();
    EXPECT_EQ(data->PlayerGems(), 80) << "one missing life at the click";
    EXPECT_EQ(life->lives(), 5);
    EXPECT_EQ(text(remain), "5/5");
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(LifePopupTest, TooFewGemsLeadToTheShop) {
    data->PlayerGems(10);
    popup->RecoveryButtonClick();
    EXPECT_EQ(data->PlayerGems(), 10);
    EXPECT_EQ(life->lives(), 3);
    // The way to the shop is a routine on the popup, so the test checks that it has started and
    // does not wait for it.
    EXPECT_TRUE(popup->isRoutineRunning("Goshop"));
}

TEST_F(LifePopupTest, UnlimitedLivesHideTheButtonAndChargeNothing) {
    data->PlayerGems(100);
    life->rewardLifeLive = true;
    popup->updatelife();
    EXPECT_FALSE(button->activeSelf());
    // Called although the button is hidden: the handler itself must refuse to charge, and the 100
    // gems would have covered the 40.
    popup->RecoveryButtonClick();
    EXPECT_EQ(data->PlayerGems(), 100);
}

TEST_F(LifePopupTest, APauseWritesTheLastFriendAndTheCloseTime) {
    tussle::FriendsManager* friends = make<tussle::FriendsManager>("FriendsManager");
    friends->SelectedLobbyFriendNum = 2;
    m->onApplicationPause(true);
    // The default of -1 tells a key that was never written from a stored choice.
    EXPECT_EQ(platform::prefs().getInt("LastSelectedFriend", -1), 2);
    EXPECT_TRUE(platform::prefs().hasKey("CloseGameTime"));
}

}  // namespace
