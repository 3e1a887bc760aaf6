// Reward track nodes: when each kind of node is locked, claimable or
// claimed, the end nodes' keys per tier, the claim, a press held into a
// scroll, and the claims after a restart.
#include "economy/reward_button.hpp"

#include <gtest/gtest.h>

#include "economy/reward_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/manager_fixture.hpp"
#include "shell/popup_manager.hpp"

namespace {

using tussle::RewardButton;

// node() turns the value into one of the button's five flags, so a node built here has a single
// kind and the flags never overlap.
enum class Kind { Free, Paid, Trophy, EndOfPass, EndOfTrophyRoad };
// What a player can tell apart from the icons, the button and the badge; seen() derives it.
// Untouched is the state in which neither icon shows and the button is off.
enum class Seen { Locked, Claimable, Claimed, Untouched };

// Text for failure messages only. The default covers Untouched and also the -1 that seen() gives
// for a mix of flags, so "untouched" in a message can mean either.
const char* name(Seen s) {
    switch (s) {
    case Seen::Locked: return "locked";
    case Seen::Claimable: return "claimable";
    case Seen::Claimed: return "claimed";
    default: return "untouched";
    }
}

class RewardButtonTest : public manager_test::ManagerFixture {
protected:
    // The base set-up runs first, then the component types are registered, and only then are the
    // managers made from them. The claim badge's path must match the template created under it.
    void SetUp() override {
        ManagerFixture::SetUp();
        platform::registerEngineComponents();
        tussle::registerRewardButton();
        tussle::registerRewardManager();
        tussle::registerPopupManager();
        m = make<tussle::Manager>("Manager");
        gd = make<tussle::GameData>("GameData");
        make<tussle::RewardManager>("RewardManager");
        popups = make<tussle::PopupManager>("PopupManager");
        popups->Claim = "Prefabs/Map/Claim";
        world->createTemplate("Prefabs/Map/Claim", "Claim");
    }

    // Builds one bare node by hand, with the image whose colour the trophy test reads and the two
    // icons as children. Nothing is evaluated yet: a test calls CheckRewardClaim() itself once the
    // progress and the saved claims are set.
    RewardButton* node(Kind kind, int index) {
        platform::GameObject* o = world->createObject("Node");
        o->addComponent<platform::Image>();
        auto* b = o->addComponent<RewardButton>();
        b->IconLock = world->createObject("Lock", o);
        b->IconCheck = world->createObject("Check", o);
        // Both icons start hidden, so an icon found active later was switched on by the button and
        // is not left over from the building.
        b->IconCheck.get()->setActive(false);
        b->IconLock.get()->setActive(false);
        b->index = index;
        b->Freepass = kind == Kind::Free;
        b->StarPass = kind == Kind::Paid;
        b->TrophyRoad = kind == Kind::Trophy;
        b->EndOfPass = kind == Kind::EndOfPass;
        b->EndOfTrophyRoad = kind == Kind::EndOfTrophyRoad;
        b->ChestType = tussle::CHEST_TYPE::GoldChest;
        return b;
    }

    // Reads the state from the outside, by the icons, interactable and the badge object together.
    // Claimable and Claimed demand that the badge is there or gone; Locked does not look at the
    // badge.
    static Seen seen(const RewardButton* b) {
        const bool check = b->IconCheck.get()->activeSelf();
        const bool lock = b->IconLock.get()->activeSelf();
        if (b->interactable && !check && !lock && b->ClaimButton) return Seen::Claimable;
        if (!b->interactable && check && !b->ClaimButton) return Seen::Claimed;
        if (!b->interactable && lock && !check) return Seen::Locked;
        if (!b->interactable && !lock && !check && !b->ClaimButton) return Seen::Untouched;
        // A contradictory mix, such as an interactable node with a lock, equals no enumerator, so
        // the comparison with any expected state fails.
        return Seen(-1);
    }

    // Stars and trophies as the map derives them.
    void progress(int stars, int totalTrophies, int trophies) {
        // The tiers are whole-number quotients: 45 stars at 10 a tier give tier 4. The road's tier
        // follows the total trophies, while the current trophies are stored apart and can be lower
        // or even negative.
        gd->PlayerStars(stars);
        gd->StarPassTier(stars / gd->StarPassTierUpAmount);
        gd->PlayerTotalTrophy(totalTrophies);
        gd->TrophyRoadTier(totalTrophies / gd->TrophyRoadTierUpAmount);
        gd->PlayerTrophy(trophies);
    }

    tussle::Manager* m = nullptr;
    tussle::GameData* gd = nullptr;
    tussle::PopupManager* popups = nullptr;
};

// Each row sets progress, pass and saved claim, builds a new node and evaluates it once. The pairs
// sit on the borders: 30 stars reach tier 3 and 29 do not, 300 stars reach the last tier and 290
// do not.
TEST_F(RewardButtonTest, EveryKindOfNodeIsLockedClaimableOrClaimedByTheRules) {
    // 10 stars a tier, 30 tiers; 100 trophies a tier, 30 tiers.
    struct Case {
        const char* what;
        Kind kind;
        int index;
        int stars, totalTrophies, trophies;
        bool pass;
        // For the end nodes this is stored under the key of the tier reached, not under index,
        // which is 0 in those rows.
        int claimed;  // the saved claim of the node's slot
        Seen expected;
    };
    const Case cases[] = {
        {"free, tier reached", Kind::Free, 3, 30, 0, 0, false, 0, Seen::Claimable},
        {"free, a tier short", Kind::Free, 3, 29, 0, 0, false, 0, Seen::Locked},
        {"free, taken", Kind::Free, 3, 35, 0, 0, false, 1, Seen::Claimed},
        {"free, tier 0 at the start", Kind::Free, 0, 0, 0, 0, false, 0, Seen::Claimable},
        {"paid, reached without the pass", Kind::Paid, 2, 50, 0, 0, false, 0, Seen::Locked},
        {"paid, reached with the pass", Kind::Paid, 2, 50, 0, 0, true, 0, Seen::Claimable},
        {"paid, not reached with the pass", Kind::Paid, 6, 50, 0, 0, true, 0, Seen::Locked},
        {"paid, taken", Kind::Paid, 2, 50, 0, 0, true, 1, Seen::Claimed},
        {"trophy, reached", Kind::Trophy, 4, 0, 450, 450, false, 0, Seen::Claimable},
        {"trophy, short", Kind::Trophy, 5, 0, 450, 450, false, 0, Seen::Locked},
        {"trophy, taken", Kind::Trophy, 4, 0, 450, 450, false, 1, Seen::Claimed},
        {"end of pass, before the last tier", Kind::EndOfPass, 0, 290, 0, 0, false, 0, Seen::Untouched},
        {"end of pass, at the last tier", Kind::EndOfPass, 0, 300, 0, 0, false, 0, Seen::Claimable},
        {"end of pass, claimed at this tier", Kind::EndOfPass, 0, 305, 0, 0, false, 1, Seen::Claimed},
        {"end of road, before the last tier", Kind::EndOfTrophyRoad, 0, 0, 2900, 2900, false, 0, Seen::Locked},
        {"end of road, at the last tier", Kind::EndOfTrophyRoad, 0, 0, 3000, 3000, false, 0, Seen::Claimable},
        {"end of road, claimed at this tier", Kind::EndOfTrophyRoad, 0, 0, 3050, 3050, false, 1, Seen::Claimed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress(c.stars, c.totalTrophies, c.trophies);
        gd->StarPassPurchased(c.pass ? 1 : 0);
        // The claim must be stored before CheckRewardClaim() runs, and in the place where that
        // kind of node looks: three per-tier arrays, or a preference key for the two end nodes.
        switch (c.kind) {
        case Kind::Free: gd->SaveStarPassFreeRewardClaim(c.index, c.claimed); break;
        case Kind::Paid: gd->SaveStarPassRewardClaim(c.index, c.claimed); break;
        case Kind::Trophy: gd->SaveTrophyRoadRewardClaim(c.index, c.claimed); break;
        case Kind::EndOfPass:
            // Relies on progress() having set the tier: 305 stars give tier 30, the same key the
            // 300-star row used, so this row overwrites that row's 0 with its 1.
            platform::prefs().setInt(RewardButton::EndOfPassKey(1, gd->StarPassTier()), c.claimed);
            break;
        case Kind::EndOfTrophyRoad:
            platform::prefs().setInt(RewardButton::EndOfTrophyRoadKey(gd->TrophyRoadTier()), c.claimed);
            break;
        }
        RewardButton* b = node(c.kind, c.index);
        b->CheckRewardClaim();
        EXPECT_EQ(seen(b), c.expected) << "seen " << name(seen(b)) << ", wanted " << name(c.expected);
        world->destroyImmediate(&b->gameObject());
        // The slots are shared by the rows, so they are put back to 0; otherwise the taken node 3
        // would leak into a later row. The end keys need no reset because an end row writes its
        // own key before it reads it.
        gd->SaveStarPassFreeRewardClaim(c.index, 0);
        gd->SaveStarPassRewardClaim(c.index, 0);
        gd->SaveTrophyRoadRewardClaim(c.index, 0);
    }
}

// Being claimable and being coloured are decided by different numbers. A total of 800 gives tier
// 8, so nodes 6 and 3 are both reached; the current 350 trophies cover node 3 at 100 a tier but
// not node 6, which needs 600.
TEST_F(RewardButtonTest, ATrophyNodeAboveTheCurrentTrophiesIsClaimableButGrey) {
    progress(0, 800, 350);
    RewardButton* grey = node(Kind::Trophy, 6);
    RewardButton* plain = node(Kind::Trophy, 3);
    grey->CheckRewardClaim();
    plain->CheckRewardClaim();
    EXPECT_EQ(seen(grey), Seen::Claimable);
    EXPECT_EQ(grey->gameObject().getComponent<platform::Image>()->color, (platform::Color{0.7f, 0.7f, 0.7f, 1}));
    EXPECT_EQ(plain->gameObject().getComponent<platform::Image>()->color, platform::Color::white());

    // negative trophies grey every node but the first
    progress(0, 800, -40);
    // The total is still 800, so both nodes are reached and only the current trophies, now -40,
    // can account for the difference in colour.
    RewardButton* first = node(Kind::Trophy, 0);
    RewardButton* second = node(Kind::Trophy, 1);
    first->CheckRewardClaim();
    second->CheckRewardClaim();
    EXPECT_EQ(first->gameObject().getComponent<platform::Image>()->color, platform::Color::white());
    EXPECT_EQ(second->gameObject().getComponent<platform::Image>()->color, (platform::Color{0.7f, 0.7f, 0.7f, 1}));
}

TEST_F(RewardButtonTest, TheEndNodesAreKeyedByTheTierAndOpenAgainAtEveryFurtherTier) {
    // The spelling of the keys is part of the save: with another format a claim stored earlier
    // would no longer be found and the node would open again.
    EXPECT_EQ(RewardButton::EndOfPassKey(4, 30), "4EndOfTier_30");
    EXPECT_EQ(RewardButton::EndOfTrophyRoadKey(31), "EndOfTrophyRoad_31");
    for (Kind kind : {Kind::EndOfPass, Kind::EndOfTrophyRoad}) {
        const bool pass = kind == Kind::EndOfPass;
        SCOPED_TRACE(pass ? "end of pass" : "end of road");
        progress(pass ? 300 : 0, pass ? 0 : 3000, pass ? 0 : 3000);
        RewardButton* b = node(kind, 0);
        b->CheckRewardClaim();
        ASSERT_EQ(seen(b), Seen::Claimable);
        // Calls the claim directly, without Press() and its delay. The button refreshes itself,
        // since Claimed is expected without another CheckRewardClaim().
        b->InvokeOnClickAction();
        EXPECT_EQ(seen(b), Seen::Claimed);
        // The key is spelled out here instead of being built by the helper, so this also shows
        // under which name the claim itself writes.
        EXPECT_EQ(platform::prefs().getInt(pass ? "1EndOfTier_30" : "EndOfTrophyRoad_30"), 1);

        // the next tier: claimable again under its own key
        progress(pass ? 310 : 0, pass ? 0 : 3100, pass ? 0 : 3100);
        RewardButton* again = node(kind, 0);
        again->CheckRewardClaim();
        EXPECT_EQ(seen(again), Seen::Claimable);
        again->InvokeOnClickAction();
        EXPECT_EQ(platform::prefs().getInt(pass ? "1EndOfTier_31" : "EndOfTrophyRoad_31"), 1);
    }
}

// 45 stars give tier 4, so the paid and the free node of tier 4 are both reached; the pass is
// needed for the paid one. They share an index but keep their claims in separate arrays.
TEST_F(RewardButtonTest, AClaimIsSavedOpensTheChestAndSurvivesARestart) {
    progress(45, 0, 0);
    gd->StarPassPurchased(1);
    RewardButton* paid = node(Kind::Paid, 4);
    RewardButton* free = node(Kind::Free, 4);
    paid->CheckRewardClaim();
    free->CheckRewardClaim();
    platform::LogCapture log;
    paid->InvokeOnClickAction();
    free->InvokeOnClickAction();
    EXPECT_EQ(gd->StarPassRewardClaim.at(4), 1);
    EXPECT_EQ(gd->StarPassFreeRewardClaim.at(4), 1);
    long chests = 0;
    // rfind with position 0 matches only at the start of the line, so a line that merely mentions
    // the text further on is not counted.
    for (const auto& line : log.lines()) chests += line.rfind("StartRewardChest: kind", 0) == 0 ? 1 : 0;
    EXPECT_EQ(chests, 2);
    EXPECT_EQ(seen(paid), Seen::Claimed);
    EXPECT_FALSE(paid->ClaimButton) << "the badge goes";

    // a second claim of a claimed node does nothing
    paid->InvokeOnClickAction();
    long again = 0;
    // Counts over the whole capture again, so the total must still be 2: the first two claims and
    // nothing from the third click.
    for (const auto& line : log.lines()) again += line.rfind("StartRewardChest: kind", 0) == 0 ? 1 : 0;
    EXPECT_EQ(again, 2);

    // the last tier's slot too: every node's claim is in the file
    progress(300, 3000, 3000);
    RewardButton* last = node(Kind::Free, gd->StarPassMaxTier);
    last->CheckRewardClaim();
    ASSERT_EQ(seen(last), Seen::Claimable);
    last->InvokeOnClickAction();
    // The old GameData is destroyed and a frame ended before the new one is made, so slot 30 has
    // to come from what was stored. gd must be reassigned, as the old pointer is dead.
    destroyNow(gd);
    endFrame();
    gd = make<tussle::GameData>("GameData");
    EXPECT_EQ(gd->StarPassFreeRewardClaim.at(30), 1);
    RewardButton* after = node(Kind::Free, 30);
    after->CheckRewardClaim();
    EXPECT_EQ(seen(after), Seen::Claimed) << "not claimable again after a restart";
}

TEST_F(RewardButtonTest, ANodePastTheClaimArrayIsLocked) {
    // 500 stars and 5000 trophies both give tier 50, and the pass is bought, so neither a missing
    // tier nor a missing pass can explain the lock: only the index 31 is left.
    progress(500, 5000, 5000);
    gd->StarPassPurchased(1);
    for (Kind kind : {Kind::Free, Kind::Paid, Kind::Trophy}) {
        RewardButton* b = node(kind, 31);  // the arrays hold tiers 0 to 30
        b->CheckRewardClaim();
        EXPECT_EQ(seen(b), Seen::Locked);
    }
}

// Press() does not claim at once but books InvokeOnClickAction for later, and the state is looked
// at when that call comes due. The test plays that moment by hand.
TEST_F(RewardButtonTest, APressHeldIntoAScrollClaimsNothingAndTheNodeTakesNoSecondPress) {
    progress(20, 0, 0);
    RewardButton* b = node(Kind::Free, 1);
    b->CheckRewardClaim();
    ASSERT_TRUE(b->interactable);
    b->Press();
    EXPECT_TRUE(b->Pressed);
    EXPECT_TRUE(b->isInvoking("InvokeOnClickAction"));
    // Taking the booking away also makes the last check meaningful: an invoke found pending after
    // the second press could only be a new one.
    b->cancelInvoke("InvokeOnClickAction");     // it comes due now:
    b->_State = RewardButton::State::Dragging;  // the press is still held
    b->InvokeOnClickAction();
    EXPECT_EQ(gd->StarPassFreeRewardClaim.at(1), 0);
    EXPECT_TRUE(b->interactable);
    b->_State = RewardButton::State::None;
    b->Press();  // pressed already: no second claim is booked
    EXPECT_FALSE(b->isInvoking("InvokeOnClickAction"));
}

}  // namespace
