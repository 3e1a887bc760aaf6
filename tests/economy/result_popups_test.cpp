// The result popups on the fixture board, with the game's own templates:
// the quest counters a win credits, the win popup's opening (stars, title,
// rating, continue), the lose popup's continues for gems and for an ad, the
// give-up and its countdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/engine/battle_fixture.hpp"
#include "economy/rate_us_popup.hpp"
#include "economy/time_counter.hpp"
#include "economy/ui_lose_popup.hpp"
#include "economy/ui_win_popup.hpp"
#include "platform/outside/ads.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/prefs.hpp"
#include "shell/transition.hpp"
#include "shell/ui_helpers.hpp"

namespace {

using battletest::BattleBoard;
using tussle::GAME_STATE;
using tussle::UILosePopup;
using tussle::UIWinPopup;

// Reads a whole file below the assets directory in binary mode, so its bytes arrive unchanged. A
// file that cannot be opened gives an empty string, not an error.
std::string readGameFile(const std::string& rel) {
    std::ifstream in(std::filesystem::path(TUSSLE_ASSETS_DIR) / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts the game's own popup templates and texts on the battle board, with fake ads and analytics
// that the tests can steer and read. Most tests set the level and board state, open a popup with
// openWin() or openLose(), press its buttons by calling its methods, and let frames() carry out
// what follows. Tests that loop over cases share one board and one set of managers, so each case
// sets again whatever the previous one changed and destroys its popups.
class ResultPopups : public BattleBoard {
protected:
    void SetUp() override {
        BattleBoard::SetUp();
        // Each template is registered under the same path the game uses, so the popup names
        // assigned below find it.
        for (const char* path :
             {"Prefabs/Play/Popup/Win", "Prefabs/Play/Popup/LosePopup", "Prefabs/Play/Popup/MorePopup",
              "Prefabs/Promo/RateUs", "Prefabs/Map/SpeechBubblePopup", "Anim/Results", "Effects/StarExplode",
              "Anim/Fx/StarExplode"})
            resource(path, readGameFile(std::string("resources/") + path + ".json"));
        testsupport::writeFile(assets / "texts" / "EN.json", readGameFile("texts/EN.json"));
        popups->Win = "Prefabs/Play/Popup/Win";
        popups->LosePopup = "Prefabs/Play/Popup/LosePopup";
        popups->MorePopup = "Prefabs/Play/Popup/MorePopup";
        popups->RatePopup = "Prefabs/Promo/RateUs";
        popups->SpeechBubble = "Prefabs/Map/SpeechBubblePopup";
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and
        // the platform owns the fake.
        auto fakeAds = std::make_unique<platform::FakeAds>();
        ads = fakeAds.get();
        platform::setAds(std::move(fakeAds));
        auto fakeAnalytics = std::make_unique<platform::FakeAnalytics>();
        analytics = fakeAnalytics.get();
        platform::setAnalytics(std::move(fakeAnalytics));
        // The state just after level 7 is won: level 8 is already unlocked. The two limits below
        // are fixed here because tests rely on them: wins below level 5 go straight on, and quests
        // count from level 20.
        level->Stage = 7;
        gameData->openedLevel(8);
        manager->FirstGoMap = 5;
        manager->BeginLevelQuestEvent = 20;
    }
    // The fakes go before the board is torn down. From here on the ads and analytics pointers must
    // not be used.
    void TearDown() override {
        platform::setAds(nullptr);
        platform::setAnalytics(nullptr);
        BattleBoard::TearDown();
    }

    // Runs no frame, so a caller can note the time of opening before the popup's first update.
    // Null means the popup did not open or has no UIWinPopup.
    UIWinPopup* openWin() {
        platform::GameObject* obj = popups->OpenPopup(popups->Win, "", "", 0);
        return obj != nullptr ? obj->getComponent<UIWinPopup>() : nullptr;
    }
    // Unlike openWin(), runs one frame, so the labels and the board state can be checked right
    // after the call.
    UILosePopup* openLose() {
        platform::GameObject* obj = popups->OpenPopup(popups->LosePopup, "", "", 0);
        UILosePopup* p = obj != nullptr ? obj->getComponent<UILosePopup>() : nullptr;
        frames(1);
        return p;
    }
    // The friend ran out of health and the loss is decided.
    void loseFriend() {
        // Both are set by hand: the health the popup has to restore and the flag that a continue
        // has to clear.
        board->SetFriendHealthValue(0);
        board->FriendDead = true;
    }
    // An ad completes (or is skipped) that someone asked for.
    void finishAd(bool completed) {
        // The ad is made ready and shown from here, not by the popup. Whether it counts as the
        // popup's own depends only on whether the popup was waiting for one at that moment.
        ads->setReady(platform::AdKind::Rewarded, std::string(platform::kAdMob));
        platform::ads().showRewarded();
        ads->completeShow(completed);
        frames(1);
    }
    // A popup that is still in the world but already closing counts as not open, so tests need not
    // wait for its closing to end.
    bool openNamed(const char* name) {
        platform::GameObject* obj = w().find(name);
        auto* popup = obj != nullptr ? obj->getComponent<tussle::Popup>() : nullptr;
        return popup != nullptr && !popup->isClosing();
    }

    // Neither pointer owns its fake; both are valid from SetUp() to TearDown().
    platform::FakeAds* ads = nullptr;
    platform::FakeAnalytics* analytics = nullptr;
};

// ---- quest counters ------------------------------------------------------------------------

TEST_F(ResultPopups, AWinCreditsTheNonZeroCountersFromTheQuestLevelOn) {
    // The limit is BeginLevelQuestEvent, 20 in SetUp(), and it is inclusive: 19 credits nothing,
    // 20 does.
    struct Case {
        int opened;
        bool credited;
    } cases[] = {{19, false}, {20, true}, {35, true}};
    for (const Case& c : cases) {
        // With the preferences empty, the default of -1 below tells a key that was never written
        // from one holding a number.
        platform::prefs().deleteAll();
        gameData->openedLevel(c.opened);
        // The board is not reset between cases, so the counters keep growing, this one by 2 a
        // case. The checks therefore compare with the live counter and not with fixed numbers.
        board->Q_CreateTnt(board->Q_CreateTnt() + 1);
        board->Q_CreateTnt(board->Q_CreateTnt() + 1);
        board->Q_collectCubes_3(board->Q_collectCubes_3() + 1);
        board->Q_CombineRowColumnMiniBomb(board->Q_CombineRowColumnMiniBomb() + 1);
        // A bare popup without a game object is enough here: only the saving is called, and none
        // of the opening runs.
        UIWinPopup popup;
        popup.QuestsSaveData();
        EXPECT_EQ(platform::prefs().getInt("Q_CreateTnt", -1), c.credited ? board->Q_CreateTnt() : -1) << c.opened;
        EXPECT_EQ(platform::prefs().getInt("Q_collectCubes_3", -1), c.credited ? board->Q_collectCubes_3() : -1)
            << c.opened;
        EXPECT_EQ(platform::prefs().getInt("Q_CombineRowColumnMiniBomb", -1),
                  c.credited ? board->Q_CombineRowColumnMiniBomb() : -1)
            << c.opened;
        // A counter at 0 writes no key at all.
        for (const auto& q : board->QuestCounters())
            if (q.value == 0) EXPECT_FALSE(platform::prefs().hasKey(q.name)) << q.name;
    }
}

// The order of the list is pinned at its ends and at the step from the Create to the Combine
// counters, between 15 and 16. The second half checks the side effect of the setter: three sets,
// each one higher, add three quest items.
TEST_F(ResultPopups, TheFortyFiveCountersHaveTheirQuestIdsAndEverySetCountsAQuestItem) {
    const auto counters = board->QuestCounters();
    ASSERT_EQ(counters.size(), 45u);
    EXPECT_STREQ(counters.front().name, "Q_collectCubes_1");
    EXPECT_STREQ(counters[15].name, "Q_CreateRainbow");
    EXPECT_STREQ(counters[16].name, "Q_CombineHunterRotor");
    EXPECT_STREQ(counters.back().name, "Q_CombineRowColumnMiniBomb");
    gameData->WinQuestAmount = 0;
    board->Q_CreateDrone(board->Q_CreateDrone() + 1);
    board->Q_CreateDrone(board->Q_CreateDrone() + 1);
    board->Q_CreateDrone(board->Q_CreateDrone() + 1);
    EXPECT_EQ(board->Q_CreateDrone(), 3);
    EXPECT_EQ(gameData->WinQuestAmount, 3);
}

// ---- win popup -----------------------------------------------------------------------------

TEST_F(ResultPopups, TheStarsComeInHalfASecondApart) {
    for (int stars = 0; stars <= 3; ++stars) {
        board->star = stars;
        UIWinPopup* popup = openWin();
        ASSERT_NE(popup, nullptr);
        // Taken before the first frame, so the delays are measured from the opening itself.
        const double opened = w().time();
        // -1 stands for not seen yet. Only the first frame in which a star is active is recorded,
        // and a star that stays hidden keeps the negative value.
        double shownAt[3] = {-1, -1, -1};
        const platform::ObjectRef images[3] = {popup->star1, popup->star2, popup->star3};
        // Three seconds of frames, twice the 1.5 s at which the third star is due, so a star that
        // should stay hidden has ample time to show up wrongly.
        for (int f = 0; f < 60 * 3; ++f) {
            frames(1);
            for (int k = 0; k < 3; ++k)
                if (shownAt[k] < 0 && images[k].get()->activeSelf()) shownAt[k] = w().time() - opened;
        }
        for (int k = 0; k < 3; ++k) {
            // Star k is due at 0.5 * (k + 1): 0.5, 1.0 and 1.5 s. The tolerance of 0.05 s is three
            // frames.
            if (k < stars) EXPECT_NEAR(shownAt[k], 0.5 * (k + 1), 0.05) << stars << " stars, star " << k + 1;
            else EXPECT_LT(shownAt[k], 0) << stars << " stars, star " << k + 1 << " stays hidden";
        }
        // Each revealed star carries its burst.
        if (stars > 0) {
            EXPECT_FALSE(images[0].get()->children().empty());
        }
        // The frame after the destroy lets the popup go before the next one opens.
        w().destroy(&popup->gameObject());
        frames(1);
    }
}

TEST_F(ResultPopups, TheTitleNamesTheLevelOrTheRandomPlay) {
    // EpisodemaxLevel is set to 200 below, and the limit itself already counts as random play: 199
    // is still named, 200 is not.
    struct Case {
        int level;
        const char* title;
    } cases[] = {{7, "Level  7"}, {199, "Level  199"}, {200, "RANDOM PLAY "}, {250, "RANDOM PLAY "}};
    // The word and its suffix are joined by the translation's one space.
    manager->EpisodemaxLevel = 200;
    for (const Case& c : cases) {
        level->Stage = c.level;
        UIWinPopup* popup = openWin();
        frames(2);
        EXPECT_EQ(tussle::labelText(popup->Label.get()), c.title) << c.level;
        w().destroy(&popup->gameObject());
        frames(1);
    }
}

TEST_F(ResultPopups, TheOpeningRaisesTheStreaksShowsTheRowsAndReportsTheWin) {
    // The seeds are chosen so that each change shows: the win streak goes from 2 to 3, the losing
    // streak from 3 to 0 and the party streak from 1 to 2. The party starts at level 8, which is
    // just unlocked, and level 7 is made the hard level, so this win counts as a hard one.
    ai->WinLevel(2);
    ai->LoseLevel(3);
    manager->BoosterPartyWinLevel = 1;
    manager->BeginLevelBoosterPartyEvent = 8;
    manager->HardLevelNumber = 7;
    gameData->WinTrophyAmount = 9;
    gameData->WinGoldAmount = 0;
    gameData->WinQuestAmount = 4;  // below the quest level: no quest row
    gameData->WinFriendTrophyRankAmount = 0;
    board->score = 1234;
    // Read before the opening, as the check is for a rise of one and not for a total.
    const int hardWins = gameData->PlayerTotalHardLevelWin();
    UIWinPopup* popup = openWin();
    frames(1);
    EXPECT_TRUE(tussle::isShown(popup->ButtonPlay));
    EXPECT_EQ(ai->WinLevel(), 3);
    EXPECT_EQ(ai->LoseLevel(), 0);
    EXPECT_EQ(manager->BoosterPartyWinLevel, 2);
    EXPECT_EQ(gameData->PlayerTotalHardLevelWin(), hardWins + 1);
    // The map is told about the newly unlocked level, 7 + 1 = 8, not the level just won.
    EXPECT_EQ(manager->autoPopup, 8);
    EXPECT_EQ(popup->openedLevel, 8);
    EXPECT_TRUE(tussle::isShown(popup->RewardTrophy));
    EXPECT_EQ(tussle::labelText(popup->TrophyText.get()), "9");
    // A reward of 0 hides its row. The quest row is hidden for another reason: 4 items were won,
    // but level 8 is below the quest level of 20.
    EXPECT_FALSE(tussle::isShown(popup->RewardGold));
    EXPECT_FALSE(tussle::isShown(popup->RewardQuest));
    EXPECT_FALSE(tussle::isShown(popup->RewardTrophyRank));
    EXPECT_FALSE(tussle::isShown(popup->RewardStar));
    EXPECT_EQ(tussle::labelText(popup->ScoreText.get()), "1234");
    int completes = 0;
    // Counts only the completion of level 7, so other events do not disturb the check, while a
    // second report of the same win would.
    for (const auto& e : analytics->events()) completes += e.kind == "level_complete" && e.name == "7";
    EXPECT_EQ(completes, 1);
}

TEST_F(ResultPopups, TheRatingIsOfferedAtItsLevelAndOnceARunAfterIt) {
    // Level 12 offers the rating even if it was offered before in the run. Later levels offer it
    // once a run, when the unlocked level is a multiple of the period: winning 14 unlocks 15, and
    // 15 divides by 5, but winning 15 unlocks 16 and does not. A period of 0 switches the repeats
    // off, and a saved rating or Xalt stops the offer even at level 12.
    struct Case {
        const char* name;
        int level, opened, every;
        bool offeredBefore, rated, xalt;
        bool opens;
    } cases[] = {
        {"the rating level", 12, 13, 10, false, false, false, true},
        {"the rating level, offered before in the run", 12, 13, 10, true, false, false, true},
        {"a periodic level", 14, 15, 5, false, false, false, true},
        {"a periodic level, offered before", 19, 20, 5, true, false, false, false},
        {"periodic, but not past the rating level", 9, 10, 5, false, false, false, false},
        {"not a multiple", 15, 16, 5, false, false, false, false},
        {"no period", 14, 15, 0, false, false, false, false},
        {"already rated", 12, 13, 10, false, true, false, false},
        {"the alternate store", 12, 13, 10, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Clears the saved rating, which would otherwise silence the cases after the one that sets
        // it.
        platform::prefs().deleteAll();
        if (c.rated) platform::prefs().setInt("Rate", 1);
        manager->ShowRateUsEvery = c.every;
        manager->RateGosterildi = c.offeredBefore;
        manager->Xalt = c.xalt;
        level->Stage = c.level;
        gameData->openedLevel(c.opened);
        UIWinPopup* popup = openWin();
        frames(2);
        EXPECT_EQ(open("RateUs"), c.opens) << c.name;
        // The rating popup is an object of its own and does not go with the win popup, so both are
        // destroyed.
        if (platform::GameObject* rate = w().find("RateUs(Clone)")) w().destroy(rate);
        w().destroy(&popup->gameObject());
        frames(1);
    }
}

TEST_F(ResultPopups, RatingRecordsItAndEndsTheOffers) {
    level->Stage = 12;
    gameData->openedLevel(13);
    UIWinPopup* popup = openWin();
    frames(2);
    platform::GameObject* rate = w().find("RateUs(Clone)");
    ASSERT_NE(rate, nullptr);
    platform::callMethod(*rate->getComponent<tussle::RateUsPopup>(), "Rate");
    EXPECT_EQ(platform::prefs().getInt("Rate", 0), 1);
    // Half a second for the rating popup to close.
    frames(30);
    EXPECT_FALSE(open("RateUs"));
    w().destroy(&popup->gameObject());
    frames(1);
    // With the mark of an earlier offer cleared and level 12 still set, only the saved rating can
    // hold back the second offer.
    manager->RateGosterildi = false;
    openWin();
    frames(2);
    EXPECT_FALSE(open("RateUs")) << "a player who rated is not asked again";
}

// One won level and where its continue leads: the scene, and the stage selected afterwards. The
// name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ContinueCase {
    const char* name;
    int stage, opened;
    const char* scene;
    int stageAfter;
};

// Adds the parameter to the same fixture, so each case gets a fresh board from SetUp().
class WinContinue : public ResultPopups, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(WinContinue, GoesStraightOnForTheFirstLevelsAndToTheMapAfter) {
    const ContinueCase& c = GetParam();
    resource("Loading", R"({"name": "Loading Image"})");
    popups->LoadingImagePopup = "Loading";
    // Each scene holds one object, which is enough to tell by sceneName() where the continue
    // ended.
    scene("Map", R"({"objects": [{"name": "MapThing"}]})");
    scene("Play", R"({"objects": [{"name": "PlayThing"}]})");
    // The level file of the stage to be played next has to be there before the Play scene asks for
    // it.
    resource("Levels/" + std::to_string(c.stageAfter),
             readGameFile("resources/Levels/" + std::to_string(c.stageAfter) + ".json"));
    platform::GameObject* canvas = w().createObject("TransitionCanvas");
    canvas->addComponent<platform::Canvas>();
    canvas->addComponent<tussle::Transition>();
    level->Stage = c.stage;
    gameData->openedLevel(c.opened);
    UIWinPopup* popup = openWin();
    frames(2);
    popup->MapAutoPopup();
    popup->MapAutoPopup();  // a second press changes nothing
    EXPECT_TRUE(popup->continued());
    // Going on to Play selects the highest unlocked stage, so level 1 replayed with 4 unlocked
    // leads to 4. Going to the map leaves the stage as it was.
    EXPECT_EQ(level->Stage, c.stageAfter);
    if (std::string(c.scene) == "Map") EXPECT_EQ(manager->autoPopup, c.stage + 1);
    // Read after both presses and before the frames that change the scene, so the comparison
    // covers the change itself. The local hides the member of the same name, hence this->.
    const int lives = this->lives->lives();
    frames(3);
    EXPECT_EQ(w().sceneName(), c.scene);
    EXPECT_EQ(lives, this->lives->lives()) << "no life is spent on the way";
}

// Level 4 and level 5 sit on the two sides of FirstGoMap, which is 5: the first goes on to Play,
// the second to the map.
INSTANTIATE_TEST_SUITE_P(
    Levels, WinContinue,
    ::testing::Values(ContinueCase{"Level1Won", 1, 2, "Play", 2}, ContinueCase{"Level4Won", 4, 5, "Play", 5},
                      ContinueCase{"Level5WonPastTheFirstLevels", 5, 6, "Map", 5},
                      ContinueCase{"AnOldLevelReplayedEarlyPlaysTheHighestUnlocked", 1, 4, "Play", 4}),
    [](const ::testing::TestParamInfo<ContinueCase>& info) { return std::string(info.param.name); });

// ---- lose popup: continue for gems ---------------------------------------------------------

TEST_F(ResultPopups, AGemContinueGivesTheHealthByTheBadFriendsState) {
    // A continue costs 50 gems: 60 leave 10, 50 leave 0, and 49 are not enough and stay untouched.
    // It gives 5 health if the bad friend is dead and 25 if it is alive.
    struct Case {
        const char* name;
        int gems;
        bool badDead;
        int gemsAfter;
        float health;
        bool closes;
    } cases[] = {
        {"bad friend dead, 60 gems", 60, true, 10, 5, true},
        {"bad friend alive, 50 gems", 50, false, 0, 25, true},
        {"49 gems: the shop, nothing else", 49, false, 49, 0, false},
    };
    for (const Case& c : cases) {
        loseFriend();
        board->BadFriendDead = c.badDead;
        // A request left over from before the loss; the continue has to clear it, as checked
        // below.
        board->shootRequest = 2;
        gameData->PlayerGems(c.gems);
        UILosePopup* popup = openLose();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP) << c.name;
        EXPECT_EQ(tussle::labelText(popup->coinText.get()), std::to_string(c.gems)) << c.name;
        EXPECT_EQ(tussle::labelText(popup->BuyMoveText.get()), c.badDead ? "+5" : "+25") << c.name;
        popup->KeepButtonClick();
        frames(1);
        EXPECT_EQ(gameData->PlayerGems(), c.gemsAfter) << c.name;
        EXPECT_FLOAT_EQ(board->HealthValue(), c.health) << c.name;
        // closes also means that the level goes on: where the popup stays open, the friend must
        // still be dead.
        EXPECT_EQ(board->FriendDead, !c.closes) << c.name;
        EXPECT_EQ(openNamed("LosePopup(Clone)"), !c.closes) << c.name;
        if (c.closes) {
            EXPECT_EQ(board->shootRequest, 0) << c.name;
            EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP) << c.name;
            EXPECT_FALSE(board->LevelDecided()) << c.name;
            EXPECT_FALSE(board->lockSwap) << c.name;
            EXPECT_EQ(text(board->HealthText), c.badDead ? "5" : "25") << c.name;
        }
        // The popup is still there after the refused purchase and may be closing after the others.
        // The extra frames let the closing finish before the next case.
        if (platform::GameObject* obj = w().find("LosePopup(Clone)")) w().destroy(obj);
        frames(20);
    }
}

// The board disappears while the popup is open, so there is nothing to continue. The price must
// not be taken in that case: all 80 gems remain. After the destroy the fixture's board pointer
// must not be used.
TEST_F(ResultPopups, AGemContinueWithNoBoardChargesNothing) {
    loseFriend();
    gameData->PlayerGems(80);
    UILosePopup* popup = openLose();
    w().destroy(&board->gameObject());
    frames(1);
    popup->KeepButtonClick();
    frames(1);
    EXPECT_EQ(gameData->PlayerGems(), 80);
}

// ---- lose popup: continue for an ad --------------------------------------------------------

TEST_F(ResultPopups, OnlyItsOwnAdContinuesAndOnlyOnce) {
    loseFriend();
    board->BadFriendDead = false;
    UILosePopup* popup = openLose();

    // An ad another screen asked for grants nothing here.
    finishAd(true);
    // The popup had not asked for an ad, so the completed one leaves the loss as it is.
    EXPECT_TRUE(board->FriendDead);
    EXPECT_TRUE(openNamed("LosePopup(Clone)"));

    // Its own ad, skipped: nothing, the popup stays.
    popup->RewardKeepButtonClick();
    // The click leaves two marks, one on the board and one on the popup; the ad is credited only
    // while the popup is waiting for it.
    EXPECT_TRUE(board->MovesReward);
    EXPECT_TRUE(popup->adPending());
    finishAd(false);
    EXPECT_TRUE(board->FriendDead);
    // A skipped ad ends the waiting, so the button can be pressed again for another try.
    EXPECT_FALSE(popup->adPending());
    EXPECT_TRUE(openNamed("LosePopup(Clone)"));

    // Its own ad, watched: 20 health back, once.
    popup->RewardKeepButtonClick();
    finishAd(true);
    EXPECT_FALSE(board->FriendDead);
    // The ad gives 20 health, less than the 25 that gems give with the bad friend alive.
    EXPECT_FLOAT_EQ(board->HealthValue(), 20);
    EXPECT_TRUE(board->RewardMoreHealtUsed);
    EXPECT_FALSE(board->MovesReward);
    EXPECT_FALSE(openNamed("LosePopup(Clone)"));
    // Health is moved away from 20 first; otherwise a second grant that set it to 20 again would
    // go unnoticed.
    board->SetFriendHealthValue(3);
    finishAd(true);
    EXPECT_FLOAT_EQ(board->HealthValue(), 3) << "a second completed ad grants nothing";
}

TEST_F(ResultPopups, TheAdContinueIsOfferedOnceALevelAndOnlyWhenSwitchedOn) {
    // The offer needs all three: ads on, this reward switched on, and no ad continue used on this
    // level. Each refused case breaks just one of them.
    struct Case {
        bool rewardAds, switchOn, used;
        bool offered;
    } cases[] = {{true, true, false, true},
                 {true, true, true, false},
                 {false, true, false, false},
                 {true, false, false, false}};
    for (const Case& c : cases) {
        loseFriend();
        manager->RewardAds = c.rewardAds;
        manager->MoreMovesReward = c.switchOn;
        board->RewardMoreHealtUsed = c.used;
        openLose();
        // The button may be missing or merely hidden; both count as not offered.
        platform::GameObject* button = w().find("RewardKeepButton");
        EXPECT_EQ(button != nullptr && button->activeInHierarchy(), c.offered) << c.rewardAds << c.switchOn << c.used;
        if (platform::GameObject* obj = w().find("LosePopup(Clone)")) w().destroy(obj);
        frames(1);
    }
}

// ---- lose popup: give up ---------------------------------------------------------------------

TEST_F(ResultPopups, GivingUpWarnsThenBooksTheLoss) {
    // The bubbles are the warnings in the order they appear. A party streak changes the text of
    // the first one, and quest items add a second, but only from level 20 on: 6 items at level 10
    // add nothing.
    struct Case {
        const char* name;
        int quests, opened, party;
        std::vector<std::string> bubbles;
    } cases[] = {
        {"no quest items", 0, 25, 0, {"You will lose your Trophies!"}},
        {"quest items below the quest level", 6, 10, 0, {"You will lose your Trophies!"}},
        {"7 quest items and a party streak",
         7,
         25,
         2,
         {"You will lose your Party Ticket and Trophies!", "You will lose your collected 7 Quest Items!"}},
    };
    for (const Case& c : cases) {
        loseFriend();
        gameData->openedLevel(c.opened);
        gameData->WinQuestAmount = c.quests;
        manager->BoosterPartyWinLevel = c.party;
        ai->WinLevel(4);
        // Cleared for each case, since the booking of the previous loss has set it on the same
        // board.
        board->TrophyDecreased = false;
        board->TrophyDesreaseAmount = 4;
        // The total grows with each case, so only the difference is checked.
        const int lossesBefore = ai->PlayerTotalLose;
        UILosePopup* popup = openLose();
        // Each click shows one warning and books nothing. The loss comes with the click after the
        // last warning, so two bubbles make three clicks in all.
        for (const std::string& bubble : c.bubbles) {
            popup->MoreClick();
            frames(1);
            EXPECT_FALSE(popup->lossBooked()) << c.name;
            EXPECT_EQ(tussle::labelText(w().find("SpeechBubblePopup(Clone)")->transform().find("Message")), bubble)
                << c.name;
        }
        EXPECT_EQ(tussle::isShown(popup->QuestLoseBox), c.bubbles.size() == 2) << c.name;
        popup->MoreClick();
        frames(1);
        EXPECT_TRUE(popup->lossBooked()) << c.name;
        EXPECT_TRUE(open("MorePopup")) << c.name;
        EXPECT_FALSE(openNamed("LosePopup(Clone)")) << c.name;
        EXPECT_EQ(gameData->WinQuestAmount, 0) << c.name;
        EXPECT_EQ(manager->BoosterPartyWinLevel, 0) << c.name;
        EXPECT_EQ(ai->WinLevel(), 0) << c.name;
        EXPECT_EQ(ai->PlayerTotalLose, lossesBefore + 1) << c.name;
        EXPECT_TRUE(board->TrophyDecreased) << c.name;
        EXPECT_EQ(w().find("SpeechBubblePopup(Clone)"), nullptr) << c.name;
        // MorePopup carries a UILosePopup component too, and its label shows the board's amount of
        // 4 with a minus sign.
        platform::GameObject* more = w().find("MorePopup(Clone)");
        EXPECT_EQ(tussle::labelText(more->getComponent<UILosePopup>()->TrophyText.get()), "-4") << c.name;
        w().destroy(more);
        frames(20);
    }
}

TEST_F(ResultPopups, TheCountdownGivesUpByItselfUnlessTheContinueAdIsPending) {
    // Both runs last equally long; the only difference is the click that starts the waiting for an
    // ad.
    for (bool pending : {false, true}) {
        loseFriend();
        gameData->WinQuestAmount = 0;
        UILosePopup* popup = openLose();
        auto* counter = w().findObjectOfType<tussle::TimeCounter>();
        ASSERT_NE(counter, nullptr);
        if (pending) popup->RewardKeepButtonClick();
        // The clock must stand at exactly this value later if the ad is pending, hence the exact
        // comparison below.
        const double atClick = counter->NewOutOfMovesTime;
        for (int f = 0; f < 60 * 2; ++f) frames(1);
        if (pending) {
            EXPECT_DOUBLE_EQ(counter->NewOutOfMovesTime, atClick) << "the clock holds while the ad is watched";
        } else {
            // The countdown starts at 5 s, so 3 are left after two seconds of frames.
            EXPECT_NEAR(counter->NewOutOfMovesTime, 3, 0.05);
            EXPECT_EQ(tussle::labelText(counter->TimeText.get()), "3");
        }
        // The remaining three seconds and five frames to spare, so the clock has surely run out.
        for (int f = 0; f < 60 * 3 + 5; ++f) frames(1);
        EXPECT_EQ(popup->lossBooked(), !pending);
        EXPECT_EQ(open("MorePopup"), !pending);
        if (pending) {
            // The watched ad continues the level; the clock never took it.
            finishAd(true);
            EXPECT_FALSE(board->FriendDead);
        }
        // Which popup is left depends on the case: MorePopup after the give-up, or LosePopup while
        // it is still closing. Both names are tried.
        for (const char* name : {"LosePopup(Clone)", "MorePopup(Clone)"})
            if (platform::GameObject* obj = w().find(name)) w().destroy(obj);
        frames(20);
    }
}

}  // namespace
