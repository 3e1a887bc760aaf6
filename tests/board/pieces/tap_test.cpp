// The tap rule: the special a group leaves, who receives it, the partner of a
// rocket toy, the lone specials, and the faces and caches of every frame.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/engine/node_matches.hpp"
#include "fixture_board.hpp"

namespace {

using boardtest::BoardFixture;
using tussle::ITEM_TYPE;

class TapTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The board's own start runs on the first frame, before the cells
        // are built by hand.
        frames(1);
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    }
    // A 2 x 6 board whose first `size` cells (row-major, so one connected
    // group) hold `kind`; the rest alternate two other colours.
    void groupBoard(int size, ITEM_TYPE kind) {
        std::vector<ITEM_TYPE> kinds;
        for (int k = 0; k < 12; ++k)
            kinds.push_back(k < size ? kind : (k % 2 == 0 ? ITEM_TYPE::PURPLEBOX : ITEM_TYPE::REDBOX));
        build(2, 6, kinds);
    }
    // A tap on the piece, resolved as the piece's per-frame step does it.
    void tap(tussle::Item* piece) {
        piece->drag = true;
        piece->getNeighbor();
    }
};

constexpr ITEM_TYPE kUntouched = ITEM_TYPE::ITEM_BADITEM;  // a `next` the rule never writes

struct TapCase {
    int size;
    std::set<ITEM_TYPE> expected;  // any of these (the 8 group draws row or column)
};

class TapTableTest : public TapTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTableTest, GroupSizeDecidesTheSpecialLeftBehind) {
    const TapCase& c = GetParam();
    groupBoard(c.size, ITEM_TYPE::ORANGEBOX);
    tussle::Item* tapped = at(0, 0);
    tapped->next = kUntouched;
    const int turns = board->turnRequests();
    tap(tapped);
    EXPECT_TRUE(c.expected.count(tapped->next)) << "next = " << int(tapped->next);
    EXPECT_EQ(board->turnRequests(), turns + 1) << "every group tap starts a turn";
    EXPECT_FALSE(tapped->drag);
    EXPECT_FALSE(tapped->swapItem) << "the partner is cleared after the turn's first part";
    EXPECT_EQ(board->touchedItem.get(), tapped);
    EXPECT_EQ(board->swappedItem.get(), tapped);
}

INSTANTIATE_TEST_SUITE_P(TapSizes, TapTableTest,
                         ::testing::Values(TapCase{2, {kUntouched}}, TapCase{3, {kUntouched}},
                                           TapCase{4, {ITEM_TYPE::ITEM_MINIBOMB}}, TapCase{5, {ITEM_TYPE::ITEM_ROTOR}},
                                           TapCase{6, {ITEM_TYPE::ITEM_ROTOR}}, TapCase{7, {ITEM_TYPE::ITEM_BOMB}},
                                           TapCase{8, {ITEM_TYPE::ITEM_ROW, ITEM_TYPE::ITEM_COLUMN}},
                                           TapCase{9, {ITEM_TYPE::ITEM_CROSS}},
                                           TapCase{10, {ITEM_TYPE::ITEM_COLORHUNTER3}},
                                           TapCase{12, {ITEM_TYPE::ITEM_COLORHUNTER3}}),
                         [](const auto& info) { return "group" + std::to_string(info.param.size); });

TEST_F(TapTest, EightGroupDrawsRowAndColumn) {
    std::set<ITEM_TYPE> seen;
    build(1, 1, {ITEM_TYPE::BlueBox});
    for (int k = 0; k < 40 && seen.size() < 2; ++k) {
        ITEM_TYPE out = ITEM_TYPE::NONE;
        ASSERT_TRUE(tussle::Item::tapRule(8, *at(0, 0), out));
        seen.insert(out);
    }
    EXPECT_EQ(seen, (std::set<ITEM_TYPE>{ITEM_TYPE::ITEM_ROW, ITEM_TYPE::ITEM_COLUMN}));
}

TEST_F(TapTest, ReceiverThatIsNotAColouredPieceGetsNothing) {
    // A rocket toy counts in its colour's group but receives no special.
    build(1, 6,
          {ITEM_TYPE::ROCKET_3, ITEM_TYPE::ORANGEBOX, ITEM_TYPE::ORANGEBOX, ITEM_TYPE::ORANGEBOX, ITEM_TYPE::BlueBox,
           ITEM_TYPE::ITEM_COLUMN});
    EXPECT_EQ(tussle::FindMatches(node(0, 0), tussle::FIND_DIRECTION::NONE, 2).size(), 4u);
    tussle::Item* toy = at(0, 0);
    toy->next = kUntouched;
    tap(toy);
    EXPECT_EQ(toy->next, ITEM_TYPE::NONE);

    // Rows 1-10 of the table also give a column or row rocket receiver its
    // special; a group of 10 or more gives only coloured pieces a hunter.
    ITEM_TYPE out = kUntouched;
    tussle::Item* rocket = at(0, 5);
    EXPECT_TRUE(tussle::Item::tapRule(7, *rocket, out));
    EXPECT_EQ(out, ITEM_TYPE::ITEM_BOMB);
    EXPECT_TRUE(tussle::Item::tapRule(10, *rocket, out));
    EXPECT_EQ(out, ITEM_TYPE::NONE);
    EXPECT_FALSE(tussle::Item::tapRule(3, *rocket, out));
}

TEST_F(TapTest, RecordedPartnerReceivesWhenItsGroupClassComesFirst) {
    // Row 0: a blue group of 5 whose first piece is the partner recorded by
    // a rocket toy's climb; row 1: the orange toy in an orange pair.
    build(2, 6,
          {ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox,
           ITEM_TYPE::REDBOX, ITEM_TYPE::ROCKET_3, ITEM_TYPE::ORANGEBOX, ITEM_TYPE::GreenBox, ITEM_TYPE::REDBOX,
           ITEM_TYPE::GreenBox, ITEM_TYPE::PURPLEBOX});
    tussle::Item* toy = at(1, 0);
    tussle::Item* partner = at(0, 0);
    toy->neighborNode = node(0, 0);
    toy->swapItem = partner;
    board->touchedItem = partner;
    board->swappedItem = toy;
    toy->next = kUntouched;
    partner->next = kUntouched;
    tap(toy);
    EXPECT_EQ(partner->next, ITEM_TYPE::ITEM_ROTOR);
    EXPECT_EQ(toy->next, kUntouched);
    EXPECT_EQ(board->touchedItem.get(), partner) << "a recorded partner leaves the board's fields alone";
    EXPECT_EQ(board->swappedItem.get(), toy);
    EXPECT_FALSE(toy->neighborNode);
    EXPECT_FALSE(toy->swapItem);
}

TEST_F(TapTest, LoneSpecialsFireAndTouchingOnesCombine) {
    // A lone bomb is destroyed (its own blast follows) and a turn starts; a
    // diagonal special does not make it a combination.
    build(3, 3,
          {ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::ITEM_BOMB,
           ITEM_TYPE::GreenBox, ITEM_TYPE::ITEM_CROSS, ITEM_TYPE::GreenBox, ITEM_TYPE::BlueBox});
    frames(1);
    tussle::Item* bomb = at(1, 1);
    platform::ComponentRef<tussle::Item> corner = at(0, 0);
    const int turns = board->turnRequests();
    tap(bomb);
    EXPECT_TRUE(bomb->destroying);
    EXPECT_FALSE(board->merging) << "a lone special starts no combination";
    EXPECT_EQ(board->turnRequests(), turns + 1);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(corner) << "the bomb's blast reached its corner";
}

TEST_F(TapTest, LoneColorConeClearsTheWholeBoard) {
    build(3, 3,
          {ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::ITEM_COLORCONE,
           ITEM_TYPE::GreenBox, ITEM_TYPE::REDBOX, ITEM_TYPE::COLLECTIBLE_1, ITEM_TYPE::BlueBox});
    std::vector<platform::ComponentRef<tussle::Item>> before;
    for (int k = 0; k < 9; ++k) before.emplace_back(at(k / 3, k % 3));
    tap(at(1, 1));
    EXPECT_EQ(board->state, tussle::GAME_STATE::DESTROYING_ITEMS) << "the sweep holds the board";
    ASSERT_TRUE(runUntil([&] { return board->state == tussle::GAME_STATE::WAITING_USER_SWAP; }));
    ASSERT_TRUE(settle());
    for (int k = 0; k < 9; ++k) {
        if (k == 7) continue;
        EXPECT_FALSE(before[static_cast<size_t>(k)]) << "cell " << k;
    }
    EXPECT_TRUE(before[7]) << "a collectible is not destroyable";
}

class TapHunterTest : public TapTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TapHunterTest, LoneColorHunterHuntsItsColourAndCountsHalfASecondLater) {
    const bool over = GetParam();
    build(3, 3,
          {ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox,
           ITEM_TYPE::ITEM_COLORHUNTER1, ITEM_TYPE::GreenBox, ITEM_TYPE::REDBOX, ITEM_TYPE::GreenBox,
           ITEM_TYPE::BlueBox});
    board->GameOver = over;
    std::vector<platform::ComponentRef<tussle::Item>> blue = {at(0, 0), at(0, 2), at(2, 2)};
    platform::ComponentRef<tussle::Item> red = at(2, 0);
    const int before = board->Q_CreateHunter();
    platform::ComponentRef<tussle::Item> hunter = at(1, 1);
    tap(hunter.get());
    EXPECT_EQ(hunter->type, ITEM_TYPE::NONE);
    EXPECT_TRUE(board->merging);
    EXPECT_EQ(board->state, tussle::GAME_STATE::DESTROYING_ITEMS);
    frames(20);  // well under half a second
    EXPECT_EQ(board->Q_CreateHunter(), before);
    ASSERT_TRUE(runUntil([&] { return !board->huntering; }, 900));
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->Q_CreateHunter(), before + (over ? 0 : 1));
    for (const auto& p : blue) EXPECT_FALSE(p) << "every blue piece was hunted";
    EXPECT_FALSE(hunter) << "the hunter left after its hunt";
    EXPECT_TRUE(red) << "other colours stay";
    EXPECT_FALSE(board->merging);
    EXPECT_FALSE(board->lockSwap);
}

INSTANTIATE_TEST_SUITE_P(TapLevelOver, TapHunterTest, ::testing::Bool());

TEST_F(TapTest, FacesFollowTheGroupAndCachesKeepTheLastNeighbour) {
    build(2, 6, std::vector<ITEM_TYPE>(12, ITEM_TYPE::BlueBox));
    std::vector<std::string> faces;
    for (int k = 0; k < 15; ++k) faces.push_back("face" + std::to_string(k));
    for (auto& n : board->nodes) n->item->Shape = faces;
    struct FaceCase {
        int size;
        const char* face;
    };
    const std::vector<FaceCase> cases = {{12, "face12"}, {10, "face12"}, {9, "face9"},  {8, "face7"}, {7, "face8"},
                                         {6, "face14"},  {5, "face14"},  {4, "face13"}, {3, "face0"}, {1, "face0"}};
    int removed = 0;
    for (const FaceCase& c : cases) {
        // Remove pieces from the end until the group has the wanted size.
        while (12 - removed > c.size) {
            ++removed;
            const int k = 12 - removed;
            tussle::Node* cell = node(k / 6, k % 6);
            w().destroy(&cell->item->gameObject());
            cell->item = {};
        }
        frames(1);
        SCOPED_TRACE("group of " + std::to_string(c.size));
        EXPECT_EQ(at(0, 0)->ShapeSprite->sprite, c.face);
    }
    // (0, 1) emptied long ago: the right cache of (0, 0) still names its last piece's cell.
    EXPECT_EQ(at(0, 0)->neighborNodeRight.get(), node(0, 1));
}

// The faces of a whole board come from one pass over its groups: each
// piece still shows the face of the group found from its own cell, also
// beside a piece that is leaving (which no longer joins its neighbours).
TEST_F(TapTest, EveryFaceShowsTheGroupFoundFromItsOwnCell) {
    using T = ITEM_TYPE;
    build(3, 4,
          {T::BlueBox, T::BlueBox, T::BlueBox, T::REDBOX,  //
           T::BlueBox, T::REDBOX, T::BlueBox, T::REDBOX,   //
           T::BlueBox, T::BlueBox, T::REDBOX, T::REDBOX});
    std::vector<std::string> faces;
    for (int k = 0; k < 15; ++k) faces.push_back("face" + std::to_string(k));
    for (auto& n : board->nodes) n->item->Shape = faces;
    at(0, 1)->destroying = true;  // leaving: splits the blue group
    frames(1);
    auto faceOf = [](size_t size) {
        if (size >= 10) return 12;
        static const int bySize[10] = {0, 0, 0, 0, 13, 14, 14, 8, 7, 9};
        return bySize[size];
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const size_t size = tussle::FindMatches(node(r, c), tussle::FIND_DIRECTION::NONE, 2).size();
            EXPECT_EQ(at(r, c)->ShapeSprite->sprite, "face" + std::to_string(faceOf(size))) << r << "," << c;
        }
    EXPECT_EQ(at(1, 0)->ShapeSprite->sprite, "face13") << "the blue group left of the leaving piece has 4";
}

TEST_F(TapTest, GlowShowsWhileTwoSpecialsTouchOnASide) {
    build(2, 2, {ITEM_TYPE::ITEM_BOMB, ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::ITEM_CROSS});
    frames(1);
    EXPECT_FALSE(at(0, 0)->MergeBoosterEffect->activeSelf()) << "diagonal only";
    place(0, 1, ITEM_TYPE::ITEM_ROTOR);
    frames(1);
    EXPECT_TRUE(at(0, 0)->MergeBoosterEffect->activeSelf());
    EXPECT_TRUE(at(1, 1)->MergeBoosterEffect->activeSelf());
}

TEST_F(TapTest, ReservationIsReleasedOnlyWhenNothingFallsOrFlies) {
    build(1, 2, {ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox});
    tussle::Item* p = at(0, 0);
    p->reserved = true;
    board->flyingItems = 1;
    frames(2);
    EXPECT_TRUE(p->reserved);
    board->flyingItems = 0;
    board->rotorShooting = true;
    frames(2);
    EXPECT_TRUE(p->reserved);
    board->rotorShooting = false;
    frames(1);
    EXPECT_FALSE(p->reserved);
}

}  // namespace
