// Falling: straight down with a bounce, or along the board's path; the
// board's count of falling pieces; the balancer asked once per tap.
#include <cmath>
#include <string>
#include <vector>

#include "board/pieces/fixture_board.hpp"

namespace boardtest {
namespace {

using T = ITEM_TYPE;
using platform::Vec3;
using tussle::Item;

struct FallCase {
    const char* name;
    float lift;              // cells above its cell the piece starts
    std::vector<Vec3> path;  // in cells, relative to the piece's cell; empty: straight
    size_t pathAfterDrop;    // points of the path once Drop has extended it
    float seconds;           // how long the fall takes (dropTime 0.15)
    bool moves;
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class Fall : public BoardFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Fall, LandsOnItsCellAfterItsTime) {
    const FallCase& c = GetParam();
    build(4, 3, {});
    Item* piece = place(3, 1, T::GreenBox);
    const float cell = tussle::itemGrid::NodeSize();
    const Vec3 home = board->NodeLocalPosition(3, 1);
    piece->transform().setPosition(home + Vec3{0, c.lift * cell, 0});
    for (const Vec3& p : c.path) piece->dropPath.push_back(home + p * cell);
    const Vec3 end = c.path.size() >= 2 ? piece->dropPath.back() : home;

    piece->Drop();
    EXPECT_EQ(piece->dropping, c.moves);
    EXPECT_EQ(board->droppingItems, c.moves ? 1 : 0);
    EXPECT_EQ(piece->dropPath.size(), c.pathAfterDrop);
    if (!c.moves) {
        frames(3);
        EXPECT_EQ(engine->tweens().count(), 0u);
        EXPECT_EQ(board->balanceRequests(), 0) << "no landing, no callback";
        return;
    }

    const double start = w().time();
    while (w().time() - start < c.seconds - 0.05) {
        frames(1);
        ASSERT_TRUE(piece->dropping) << "landed early, after " << w().time() - start << " s";
    }
    while (w().time() - start < c.seconds + 0.05) frames(1);
    EXPECT_FALSE(piece->dropping);
    EXPECT_EQ(board->droppingItems, 0);
    EXPECT_TRUE(piece->dropPath.empty());
    EXPECT_NEAR(piece->transform().position().x, end.x, 1e-4);
    EXPECT_NEAR(piece->transform().position().y, end.y, 1e-4);
    EXPECT_EQ(piece->renderer()->sortingOrder, 10 - 3);
    EXPECT_TRUE(board->balanced);
    EXPECT_EQ(board->balanceRequests(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FallTable, Fall,
    ::testing::Values(
        // 0.1 s per cell of height plus dropTime.
        FallCase{"StraightThreeCells", 3, {}, 0, 0.3f + 0.15f, true},
        // A path of one point is a straight fall.
        FallCase{"OnePointPathIsStraight", 2, {{5, 5, 0}}, 1, 0.2f + 0.15f, true},
        // The path starts two cells below the piece: two points go in front;
        // the sideways part adds no time, and a path fall takes half of dropTime.
        FallCase{"PathFromTwoCellsBelow", 4, {{-1, 2, 0}, {-1, 1, 0}, {0, 0, 0}}, 5, 0.4f + 0.075f, true},
        FallCase{"AlreadyHome", 0.05f, {}, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

class FallBoard : public BoardFixture {};

TEST_F(FallBoard, OnlyTheFirstLandingAfterATapAsksTheBalancer) {
    fill(2, 2, T::BlueBox);
    const auto lift = [&](Item* p) {
        p->transform().setPosition(p->transform().position() + Vec3{0, 2, 0});
        p->Drop();
    };
    lift(at(1, 0));
    lift(at(1, 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->balanceRequests(), 1) << "a level's first landing asks too";

    lift(at(0, 0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->balanceRequests(), 1) << "a later wave of the same tap does not";

    board->balanced = false;  // the player taps
    lift(at(0, 1));
    lift(at(0, 0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->balanceRequests(), 2);
}

TEST_F(FallBoard, ADropDuringAFallIsIgnored) {
    fill(3, 1, T::BlueBox);
    Item* p = at(2, 0);
    p->transform().setPosition(p->transform().position() + Vec3{0, 3, 0});
    p->Drop();
    frames(2);
    p->dropPath = {Vec3{5, 5, 0}, Vec3{6, 6, 0}};
    p->Drop();
    EXPECT_EQ(board->droppingItems, 1);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(p->dropPath.empty()) << "the landing empties the path written meanwhile";
    EXPECT_NEAR(p->transform().position().y, board->NodeLocalPosition(2, 0).y, 1e-4);
}

TEST_F(FallBoard, APieceDestroyedWhileFallingIsDiscounted) {
    fill(2, 1, T::REDBOX);
    Item* p = at(1, 0);
    p->transform().setPosition(p->transform().position() + Vec3{0, 5, 0});
    p->Drop();
    frames(2);
    ASSERT_EQ(board->droppingItems, 1);
    p->Destroy(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->droppingItems, 0);
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_EQ(at(1, 0), nullptr);
}

}  // namespace
}  // namespace boardtest
