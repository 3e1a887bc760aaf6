// The two figures in action: the friend's charge and attack, the power
// flights, both sides' choice of pieces, the bad friend's shot requests and
// refusals, its attack and the layer routines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/engine/battle_fixture.hpp"
#include "board/engine/node.hpp"
#include "board/pieces/companions.hpp"
#include "friends/friend.hpp"
#include "platform/core/world.hpp"
#include "platform/services/prefs.hpp"
#include "shell/manager.hpp"

namespace {

using tussle::BADPOWER_TYPE;
using tussle::Item;
using tussle::ITEM_TYPE;
using tussle::POWER_TYPE;
using T = ITEM_TYPE;

// Puts the friend and the bad friend on small boards and runs their attacks, piece choices,
// flights and layer routines. SetUp adds the charge bar, the charge text and the bad friend's
// progress bar through which the attacks show their state. The tests then lay pieces, add power
// icons or charge, start an action, and run frames until a flag, a health value or a count of
// pieces shows the outcome. Some call TearDown and SetUp midway for a new board, after which
// pieces, icons and figures have to be set up again.
class Actions : public battletest::BattleBoard {
protected:
    void SetUp() override {
        BattleBoard::SetUp();
        manager->CurrentScene = tussle::CURRENT_SCENE::PLAY;
        // The charge bar and its text.
        platform::GameObject* counter = w().createObject("Counter");
        counter->addComponent<platform::Image>()->setFillAmount(0);
        board->Counter = counter;
        platform::GameObject* text = w().createObject("RequiredBoxNumber");
        text->addComponent<platform::LegacyText>();
        board->RequiredBoxNumber = text;
        // The friend and the board refer to the same bar and text, so what the friend writes can
        // be read back through the board.
        buddy->CounterImage = board->Counter;
        buddy->RequiredBoxNumber = board->RequiredBoxNumber;
        // The texts 17/18 and 18/18 and the double charge of 36 rest on this number.
        buddy->AttackRequiedItemNumber = 18;
        platform::GameObject* shot = w().createObject("BadProgress");
        shot->addComponent<platform::Image>()->setFillAmount(0);
        board->BadProgress = shot;
        // The maximum is set before the health, so that 100 lies within the range.
        badHealth->maxValue = 100;
        board->SetupBadFriendHealth(100);
    }

    // A power icon of the friend.
    void friendIcon(POWER_TYPE type) {
        platform::GameObject* icon = w().createObject("Icon");
        icon->transform().setPosition({-3, 6, 0});
        icon->addComponent<tussle::PowerObje>()->powerType = type;
        buddy->FriendPowerObjeList.emplace_back(icon);
    }
    void powers(std::vector<tussle::ForceSector> list) {
        // This writes to the roster's first friend at its first rank, not to the figure; the icons
        // are added separately with friendIcon.
        roster->FriendsSectors[0].FriendPowerRankSectors[0].ForceSectors = std::move(list);
    }
    // The bad friend figure with one icon per power.
    tussle::BadFriend* badFriend(std::vector<tussle::BadFriendForceSector> list) {
        platform::GameObject* figure = w().createObject("Bad_Friend_Base_0");
        figure->transform().setPosition({3, 6, 0});
        auto* bad = figure->addComponent<tussle::BadFriend>();
        // The powers and the selection are in place before the figure's first frame runs; the
        // icons follow after it.
        bad->BadFriendForceSectors = list;
        roster->SelectedBadFriend = figure;
        frames(1);  // its first frame: frekans 3
        for (const auto& power : list) {
            platform::GameObject* icon = w().createObject("BadIcon");
            icon->transform().setPosition({3, 6, 0});
            icon->addComponent<tussle::PowerObje>()->badpowerType = power.Force;
            bad->BadPowerObjeList.emplace_back(icon);
        }
        return bad;
    }
    // A board of coloured pieces in a pattern without groups.
    void colourBoard(int rows, int cols) {
        const ITEM_TYPE kinds[4] = {T::BlueBox, T::REDBOX, T::GreenBox, T::YELLOWBOX};
        std::vector<ITEM_TYPE> cells;
        // The kind is (2i + j) mod 4: row 0 runs 0, 1, 2, 3 and row 1 runs 2, 3, 0, 1, so no piece
        // has the colour of the one beside or below it, whatever the size of the board.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) cells.push_back(kinds[(i * 2 + j) % 4]);
        build(rows, cols, cells);
    }
    std::string chargeText() const { return text(board->RequiredBoxNumber); }
    // A board with six groups of two: BB RR / GG PP / YY BB.
    void groupsBoard() {
        build(3, 4,
              {T::BlueBox, T::BlueBox, T::REDBOX, T::REDBOX, T::GreenBox, T::GreenBox, T::PURPLEBOX, T::PURPLEBOX,
               T::YELLOWBOX, T::YELLOWBOX, T::BlueBox, T::BlueBox});
    }
    int count(ITEM_TYPE kind) const {
        int n = 0;
        for (Item* p : board->GetListItems())
            if (p != nullptr && p->type == kind) ++n;
        return n;
    }
};

// ---- the charge and the attack ------------------------------------------------------------------------

TEST_F(Actions, AFullChargeFiresAtTheEndOfTheTurnAndTheBulletHits) {
    colourBoard(5, 5);
    buddy->CurruentItemNumber = 17;
    // At 17 of 18 the bar must stay short of full. FriendBar only shows the charge; the attack
    // comes after FindMatches further down.
    buddy->FriendBar();
    EXPECT_EQ(chargeText(), "17/18");
    EXPECT_LT(board->CounterFill(), 1.0f);
    ++buddy->CurruentItemNumber;
    buddy->FriendBar();
    EXPECT_EQ(chargeText(), "18/18");
    EXPECT_FLOAT_EQ(board->CounterFill(), 1.0f);
    EXPECT_EQ(buddy->CurruentItemNumber, 18) << "the bar never takes charge off";

    board->FindMatches();
    // A rank without powers still takes the charge and shoots: 12 against defence 50.
    EXPECT_GE(secondsUntil([&] { return board->BadHealthValue() < 100; }), 0);
    // One hit takes 12 from 100. The charge is spent by the attack, so the text falls back to
    // 0/18.
    EXPECT_FLOAT_EQ(board->BadHealthValue(), 88);
    EXPECT_EQ(buddy->CurruentItemNumber, 0);
    EXPECT_EQ(chargeText(), "0/18");
    EXPECT_FALSE(board->shooting);
}

TEST_F(Actions, ADoubleChargeFiresTwiceWithoutATap) {
    colourBoard(5, 5);
    // 36 holds two charges of 18, and a single FindMatches must lead to both attacks.
    buddy->CurruentItemNumber = 36;
    board->FindMatches();
    // Two hits of 12 take 100 down to 76. The wait accepts 76 or less, so the exact check after it
    // would catch a hit too many.
    EXPECT_GE(secondsUntil([&] { return board->BadHealthValue() <= 76; }), 0);
    EXPECT_FLOAT_EQ(board->BadHealthValue(), 76);
    EXPECT_EQ(buddy->CurruentItemNumber, 0);
    frames(120);
    EXPECT_FLOAT_EQ(board->BadHealthValue(), 76) << "no third attack";
}

TEST_F(Actions, PowersTurnPiecesIntoSpecialsAndNoBulletFliesAtADeadBadFriend) {
    colourBoard(6, 6);
    powers({{POWER_TYPE::MiniBomb, 2}, {POWER_TYPE::Rotor, 1}});
    friendIcon(POWER_TYPE::MiniBomb);
    friendIcon(POWER_TYPE::Rotor);
    board->BadFriendDead = true;
    board->target1Left = 5;  // a goal stays open, so the board still plays
    level->target1Type = tussle::TARGET_TYPE::ITEM;
    level->target1Color = 9;
    buddy->CurruentItemNumber = 18;
    // The attack is called directly here, without ending a turn, and shooting is already up when
    // the call returns.
    buddy->ShootFriend();
    EXPECT_TRUE(board->shooting);
    EXPECT_GE(secondsUntil([&] { return !board->shooting; }), 0);
    ASSERT_TRUE(settle());
    // Two mini bombs and one rotor need three different pieces; if two flights had taken the same
    // piece, one of the counts would fall short.
    EXPECT_EQ(count(T::ITEM_MINIBOMB), 2);
    EXPECT_EQ(count(T::ITEM_ROTOR), 1);
    EXPECT_EQ(buddy->CurruentItemNumber, 0);
    EXPECT_FLOAT_EQ(board->BadHealthValue(), 100);
    // No flyer may be left over, which together with the untouched health shows that no bullet was
    // sent.
    EXPECT_EQ(w().find("Flying Cookie"), nullptr);
}

TEST_F(Actions, AChargedDeadFriendAttacksBeforeTheLevelIsLost) {
    colourBoard(5, 5);
    buddy->CurruentItemNumber = 18;
    // 30 is the friend's whole health, so it is dead at once while its charge of 18 is still
    // unspent. The charge must still be fired, and the loss must still follow.
    board->FriendDamage(30);
    ASSERT_TRUE(board->FriendDead);
    EXPECT_GE(secondsUntil([&] { return board->BadHealthValue() < 100; }), 0);
    EXPECT_GE(secondsUntil([&] { return board->LevelLost(); }), 0);
}

// ---- choosing pieces ------------------------------------------------------------------------------------

TEST_F(Actions, TheFriendChoosesBesideSpecialsUnderCollectiblesOrAtRandom) {
    // A special at the top left: its right neighbour is the clever choice.
    build(2, 3, {T::ITEM_BOMB, T::REDBOX, T::GreenBox, T::BlueBox, T::REDBOX, T::GreenBox});
    frames(1);  // the pieces learn their neighbours
    // The argument sets how clever the choice is: with 1000 the same piece is expected each time,
    // with 0 a random free one.
    EXPECT_EQ(buddy->SelectCookies(1000), at(0, 1));
    // With the right neighbour reserved, the piece below the special is next in line.
    at(0, 1)->reserved = true;
    EXPECT_EQ(buddy->SelectCookies(1000), at(1, 0)) << "a reserved neighbour is passed over";

    // A collectible: the piece below it.
    TearDown();
    SetUp();
    // Row numbers grow downwards, so the piece under the collectible at (0, 1) is the one at (1,
    // 1).
    build(2, 2, {T::BlueBox, T::COLLECTIBLE_1, T::REDBOX, T::GreenBox});
    frames(1);
    EXPECT_EQ(buddy->SelectCookies(1000), at(1, 1));

    // A dull friend picks a free coloured piece; caged ones never.
    TearDown();
    SetUp();
    build(2, 2, {T::BlueBox, T::REDBOX, T::GreenBox, T::PURPLEBOX});
    cage(0, 0, tussle::LOCK_TYPE::LOCK_1);
    cage(1, 1, tussle::LOCK_TYPE::LOCK_1);
    // The pick is random, hence the repeats; with two opposite corners caged, only the other two
    // pieces may come up.
    for (int n = 0; n < 20; ++n) {
        Item* p = buddy->SelectCookies(0);
        ASSERT_TRUE(p == at(0, 1) || p == at(1, 0));
    }
}

TEST_F(Actions, TheFriendGivesUpWhenNoColouredPieceIsFree) {
    // The bomb stays uncaged but is no coloured piece, so it must not be picked itself. Its
    // neighbours are caged, so the clever choice beside a special finds nothing either.
    build(2, 2, {T::BlueBox, T::REDBOX, T::ITEM_BOMB, T::PURPLEBOX});
    for (Item* p : board->GetListItems())
        if (p->IsCookie()) cage(p->node->i, p->node->j, tussle::LOCK_TYPE::LOCK_1);
    EXPECT_EQ(buddy->SelectCookies(0), nullptr);
    EXPECT_EQ(buddy->SelectCookies(1000), nullptr);
    for (Item* p : board->GetListItems()) p->reserved = true;
    EXPECT_EQ(buddy->SelectCookies(1000), nullptr);
}

TEST_F(Actions, TheBadFriendTakesWantedColoursInCellOrderOrRandomPieces) {
    build(2, 3, {T::REDBOX, T::GreenBox, T::BlueBox, T::YELLOWBOX, T::BlueBox, T::REDBOX});
    // Blue lies at (0, 2) and (1, 1). Going row by row, (0, 2) comes first, and (1, 1) follows
    // once the first is marked.
    level->FriendBlockColorNumber = 1;  // blue
    auto* bad = badFriend({});
    EXPECT_EQ(bad->SelectCookies(1000), at(0, 2));
    // baditem keeps a piece from being taken again by the bad friend, as reserved does for the
    // friend.
    at(0, 2)->baditem = true;
    EXPECT_EQ(bad->SelectCookies(1000), at(1, 1));
    for (int n = 0; n < 20; ++n) {
        Item* p = bad->SelectCookies(0);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->baditem);
    }
    for (Item* p : board->GetListItems()) p->baditem = true;
    EXPECT_EQ(bad->SelectCookies(1000), nullptr);
    EXPECT_EQ(bad->SelectCookies(0), nullptr);
}

// ---- flights ----------------------------------------------------------------------------------------------

TEST_F(Actions, APowerFlightLandsAfterItsTimeAndSkipsAGoneTarget) {
    build(2, 3, {T::REDBOX, T::GreenBox, T::BlueBox, T::YELLOWBOX, T::BlueBox, T::REDBOX});
    friendIcon(POWER_TYPE::Bomb);
    platform::GameObject* icon = buddy->FriendPowerObjeList[0].get();
    // One flight: 0.4 x 1.3 s in the air, then 0.1 s before the change.
    std::vector<double> landed(4, -1);
    const double start = w().time();
    board->CollectItemPower(icon, &at(0, 0)->gameObject(), [&] { landed[0] = w().time() - start; });
    EXPECT_TRUE(runUntil([&] { return landed[0] >= 0; }, 200));
    EXPECT_NEAR(landed[0], 0.52 + 0.1, 0.05);
    EXPECT_EQ(board->flyingItems, 0);

    // Three at once: the third counts itself with the two before it, 0.6 s.
    const double again = w().time();
    // k is captured by value because the callbacks run long after the loop has ended; by reference
    // they would all use a variable that is gone. The first flight lasts 0.4 x 1.3 = 0.52 s and
    // the third 0.4 x 1.5 = 0.6 s, each with 0.1 s added before the change.
    for (int k = 1; k <= 3; ++k)
        board->CollectItemPower(icon, &at(0, k - 1)->gameObject(), [&, k] { landed[k] = w().time() - again; });
    frames(3);
    EXPECT_EQ(board->flyingItems, 3);
    EXPECT_TRUE(runUntil([&] { return landed[3] >= 0; }, 200));
    EXPECT_NEAR(landed[1], 0.4 * 1.3 + 0.1, 0.05);
    EXPECT_NEAR(landed[3], 0.4 * 1.5 + 0.1, 0.05);

    // A target gone in flight: the flyer lands and goes, nothing changes.
    bool ran = false;
    board->CollectItemPower(icon, &at(1, 0)->gameObject(), [&] { ran = true; });
    frames(5);
    // The target goes after five frames, while the flyer is still in the air. The callback must
    // then never run, as it would change a destroyed piece, but the count of flyers still has to
    // return to 0.
    w().destroy(&at(1, 0)->gameObject());
    frames(60);
    EXPECT_FALSE(ran);
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_EQ(w().find("Flying Cookie"), nullptr);
}

TEST_F(Actions, AFriendBoosterRoutineEndsOnAnEmptyBoardAndLowersThePause) {
    build(1, 2, {T::ITEM_BOMB, T::ITEM_BOMB});
    manager->pause = true;
    board->AddBoostersBigBomb(3);
    frames(1);
    EXPECT_FALSE(manager->pause) << "no coloured piece: the routine ends at once";

    TearDown();
    SetUp();
    colourBoard(3, 3);
    manager->pause = true;
    // A rewarded play needs no flight: the piece is counted with no frame in between. The call
    // also lowers RewardPlay, so the flag serves one booster only, while the pause stays up for
    // about half a second more.
    manager->RewardPlay = true;
    board->AddBoostersBigBomb(1);
    EXPECT_EQ(count(T::ITEM_BIGBOMB), 1) << "the rewarded play changes the piece at once";
    EXPECT_FALSE(manager->RewardPlay);
    EXPECT_TRUE(manager->pause);
    EXPECT_GE(secondsUntil([&] { return !manager->pause; }), 0.45);

    // Through the friend's icon: two pieces, each once.
    friendIcon(POWER_TYPE::ColorHunter);
    // Two cones show that the two flights chose different pieces.
    board->AddBoostersRainbow(2);
    EXPECT_GE(secondsUntil([&] { return count(T::ITEM_COLORCONE) == 2; }, 5), 0);
}

// ---- the bad friend --------------------------------------------------------------------------------------

TEST_F(Actions, FourAcceptedRequestsFillTheBarInThirdsAndAttack) {
    groupsBoard();
    auto* bad = badFriend({{BADPOWER_TYPE::Ice, 1}});
    // Marking the tip as shown keeps it out of this ice attack.
    platform::prefs().setInt("IceHelpShowed", 1);
    ASSERT_EQ(bad->frekans, 3);
    // With frekans 3 each accepted request adds a third to the bar. The third request fills it,
    // but the attack starts only with the fourth, which also sets the counter back to 0.
    const float fills[] = {1.0f / 3, 2.0f / 3, 1.0f};
    for (float f : fills) {
        bad->ShootBoard(0);
        EXPECT_NEAR(board->BadProgress->getComponent<platform::Image>()->fillAmount, f, 1e-5);
    }
    EXPECT_EQ(board->shootRequest, 3);
    bad->ShootBoard(0);
    EXPECT_EQ(board->shootRequest, 0);
    EXPECT_TRUE(board->badshooting);
    EXPECT_GE(secondsUntil([&] { return !board->badshooting; }), 0);
    EXPECT_FLOAT_EQ(board->BadProgress->getComponent<platform::Image>()->fillAmount, 0);
    // One Ice power gives one BREAKABLE piece. The hit on the friend is waited for separately, and
    // takes 6 from 30.
    EXPECT_EQ(count(T::BREAKABLE), 1);
    EXPECT_GE(secondsUntil([&] { return board->HealthValue() < 30; }), 0);
    EXPECT_FLOAT_EQ(board->HealthValue(), 24) << "attack 6 against defence 40";
}

TEST_F(Actions, RefusedRequestsLeaveTheCounterAlone) {
    // The piece is destroyed at once and its node cleared by hand, so the refusal check, made with
    // no frame in between, already counts the groups without it.
    const auto remove = [&](int i, int j) {
        w().destroyImmediate(&at(i, j)->gameObject());
        board->GetNode(i, j)->item = {};
    };
    // Each entry brings about one reason to refuse. For the four groups, the six pairs lose the
    // blue one at (0, 0) and (0, 1), and removing (0, 2) leaves a single red piece, so four pairs
    // remain.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"dead", [&] { board->BadFriendDead = true; }},
        {"four groups", [&] { remove(0, 0), remove(0, 1), remove(0, 2); }},
        {"charged", [&] { board->Counter->getComponent<platform::Image>()->setFillAmount(1); }},
        {"rotor", [&] { board->rotorShooting = true; }},
        {"bad attack", [&] { board->badshooting = true; }},
    };
    for (const auto& [why, make] : cases) {
        TearDown();
        SetUp();
        groupsBoard();
        auto* bad = badFriend({{BADPOWER_TYPE::Ice, 1}});
        // Starting from 2 shows both wrong outcomes: an accepted request would give 3, and an
        // attack would set the counter to 0.
        board->shootRequest = 2;
        // The reason is empty before the change, so the refusal afterwards comes from this case
        // alone.
        EXPECT_TRUE(bad->RefusalReason().empty()) << why;
        make();
        EXPECT_FALSE(bad->RefusalReason().empty()) << why;
        bad->ShootBoard(0);
        EXPECT_EQ(board->shootRequest, 2) << why;
        EXPECT_FLOAT_EQ(board->BadProgress->getComponent<platform::Image>()->fillAmount, 0) << why;
    }
}

TEST_F(Actions, TheIceTipShowsOnceAfterTheFirstIceAttack) {
    groupsBoard();
    auto* bad = badFriend({{BADPOWER_TYPE::Ice, 1}});
    // The tip depends on this key, so the test first makes sure that it is not set.
    ASSERT_FALSE(platform::prefs().hasKey("IceHelpShowed"));
    bad->startRoutine(bad->AddBadItem(0), "AddBadItem");
    // Both parts are waited for, the end of the attack and the hit on the friend; by then the tip
    // must be recorded as shown.
    EXPECT_GE(secondsUntil([&] { return !board->badshooting && board->HealthValue() < 30; }), 0);
    EXPECT_EQ(platform::prefs().getInt("IceHelpShowed", 0), 1);
}

TEST_F(Actions, TheCageDropsOnceOverTheDeadBadFriend) {
    colourBoard(3, 3);
    badFriend({});
    platform::GameObject* cageFront = w().createObject("BadFriendCage");
    platform::GameObject* cageBack = w().createObject("BadFriendCageBack");
    // Both parts start hidden, so finding them active later can only come from the drop. The two
    // frames before the damage show that a living bad friend does not set it off.
    cageFront->setActive(false);
    cageBack->setActive(false);
    board->BadFriendCage = cageFront;
    board->BadFriendCageBack = cageBack;
    frames(2);
    EXPECT_FALSE(board->DropCage);
    board->BadFriendDamage(200);
    frames(1);
    EXPECT_TRUE(board->DropCage);
    EXPECT_TRUE(cageFront->activeSelf());
    EXPECT_TRUE(cageBack->activeSelf());
}

// ---- layer routines ------------------------------------------------------------------------------------

TEST_F(Actions, LayersFindNoCandidateOnAFullyCagedBoardButWafflesStillLand) {
    build(2, 2, {T::BlueBox, T::REDBOX, T::GreenBox, T::PURPLEBOX});
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) cage(i, j, tussle::LOCK_TYPE::LOCK_1);
    badFriend({{BADPOWER_TYPE::Lock, 1}, {BADPOWER_TYPE::BADLock, 1}, {BADPOWER_TYPE::Bubble, 1}});
    board->AddLockItems(2);
    board->BADAddLockItems(2);
    frames(1);
    EXPECT_EQ(board->flyingItems, 0) << "nothing to cage: the routines end at once";
    // A caged piece cannot be given another cage, but it can still take a waffle, so both land on
    // this full board.
    board->AddBubbleItems(2);
    ASSERT_TRUE(settle());
    frames(60);
    int waffles = 0;
    for (const auto& n : board->nodes)
        if (n->waffle) ++waffles;
    EXPECT_EQ(waffles, 2);
}

TEST_F(Actions, TwoCageCountsCageTwoDifferentPiecesAndRaiseTheLockGoal) {
    colourBoard(3, 3);
    goal(1, tussle::TARGET_TYPE::LOCK, 4);
    badFriend({{BADPOWER_TYPE::Lock, 2}});
    board->AddLockItems(1);
    frames(2);
    // The second routine starts only two frames after the first and must not choose the same
    // piece. Two cages then appear, and the goal rises by one for each, from 4 to 6.
    board->AddLockItems(1);
    ASSERT_TRUE(settle());
    frames(60);
    int cages = 0;
    for (const auto& n : board->nodes)
        if (n->cage) ++cages;
    EXPECT_EQ(cages, 2);
    EXPECT_EQ(board->target1Left, 6);
}

}  // namespace
