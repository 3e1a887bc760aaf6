// Combinations of touching special pieces: the count reduction, the choice
// of the combined blast, and on a board each row's blasted cells, its quest
// counter, its cost (no tapped colour group for the turn) and the board
// coming back to rest.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/pieces/combine_rule.hpp"
#include "fixture_board.hpp"

namespace {

using boardtest::BoardFixture;
using tussle::CombineCounts;
using tussle::CombineResult;
using tussle::ITEM_TYPE;
using Cells = std::set<std::pair<int, int>>;

// ---- the rule alone ---------------------------------------------------------------------

struct ReduceCase {
    // One row of the reduction table: name is printed when the check fails, counts goes in before
    // the reduction, and expected is what is read off the reduced counts.
    const char* name;
    CombineCounts counts;
    CombineResult expected;
};

// Table rows pass through both steps: ReduceCombineCounts rewrites the counts in place, then
// CombineResultOf picks a result from them. The two cases after the loop skip the reduction and
// test the choice alone.
TEST(ComboRule, ReductionThenFirstMatchingRow) {
    // Arguments run mini bomb, bomb, med bomb, big bomb; the other counts keep what a new
    // CombineCounts holds.
    auto c = [](int mb, int b, int m, int g) {
        CombineCounts k;
        k.minibombCount = mb;
        k.bombCount = b;
        k.tntCount = m;
        k.bigbombCount = g;
        return k;
    };
    // Reductions can run side by side: in (1, 1, 2, 0) the two med bombs become a big bomb and the
    // bomb with the mini bomb becomes a med bomb, leaving a big bomb with a med bomb. A big bomb
    // that was there from the start turns a lone mini bomb into a second big bomb, while one just
    // made from two med bombs does not, so the order inside the reduction matters.
    const std::vector<ReduceCase> cases = {
        {"two mini bombs make a bomb", c(2, 0, 0, 0), CombineResult::Bomb},
        {"bomb and mini bomb make a med bomb", c(1, 1, 0, 0), CombineResult::Tnt},
        {"two med bombs and a bomb: big bomb with a bomb", c(0, 1, 2, 0), CombineResult::BigBombBomb},
        {"big bomb and mini bomb: two big bombs", c(1, 0, 0, 1), CombineResult::TwoBigBombs},
        {"big bomb and bomb: two big bombs", c(0, 1, 0, 1), CombineResult::TwoBigBombs},
        {"two med bombs, mini bomb, bomb: big bomb with med bomb", c(1, 1, 2, 0), CombineResult::BigBombTnt},
        {"two med bombs and a mini bomb", c(1, 0, 2, 0), CombineResult::BigBombMiniBomb},
        {"two bombs make a med bomb", c(0, 2, 0, 0), CombineResult::Tnt},
        {"nothing counted", c(0, 0, 0, 0), CombineResult::NoBlast},
    };
    for (const ReduceCase& k : cases) {
        // The reduction changes its argument, so it gets a copy and the table row stays as
        // written.
        CombineCounts counts = k.counts;
        tussle::ReduceCombineCounts(counts);
        EXPECT_EQ(tussle::CombineResultOf(counts), k.expected) << k.name;
    }
    // Two rows of the rule could match here, so their order decides. On the board both rotor and
    // rocket cases share one quest counter, so this is the check that tells them apart.
    CombineCounts rotorRowColumn;
    rotorRowColumn.rotorCount = 1;
    rotorRowColumn.rowrocketCount = 1;
    rotorRowColumn.colrocketCount = 1;
    EXPECT_EQ(tussle::CombineResultOf(rotorRowColumn), CombineResult::RotorRow) << "the row rocket wins";
    // One hunter without a partner must not match a hunter row.
    CombineCounts hunterAlone;
    hunterAlone.hunterCount = 1;
    EXPECT_EQ(tussle::CombineResultOf(hunterAlone), CombineResult::NoBlast);
}

// ---- on a board -----------------------------------------------------------------------------

constexpr int kSize = 9;
constexpr int kRow = 4, kCol = 4;  // the tapped piece
// Where the other members stand: all touch the tapped piece on a side.
const std::pair<int, int> kMemberCells[] = {{4, 5}, {4, 3}, {3, 4}, {5, 4}};
// In the hunter rows the only piece of the hunted colour (blue).
constexpr int kPreyRow = 8, kPreyCol = 0;

// Bounds are inclusive and cut to the board, so an area at an edge needs no special care: block(6,
// 10, -2, 2) around the prey at (8, 0) gives rows 6 to 8 and columns 0 to 2, nine cells.
Cells block(int top, int bottom, int left, int right) {
    Cells out;
    for (int r = std::max(0, top); r <= std::min(kSize - 1, bottom); ++r)
        for (int c = std::max(0, left); c <= std::min(kSize - 1, right); ++c) out.insert({r, c});
    return out;
}
// Whole rows and columns as one set, where a crossing cell counts once: lines({4}, {4}) has 9 + 9
// - 1 = 17 cells. An empty list adds nothing, which lets the hunter case ask for a row alone or a
// column alone.
Cells lines(std::vector<int> rows, std::vector<int> cols) {
    Cells out;
    for (int r : rows) out.merge(block(r, r, 0, kSize - 1));
    for (int c : cols) out.merge(block(0, kSize - 1, c, c));
    return out;
}
// Takes, in each row, the two cells as far sideways from col as the row is from the start, and
// drops those off the board. From (8, 0), row 6 gives columns -2 and 2, so only (6, 2) stays; in
// row 8 both are the same cell and the set keeps one.
Cells diagonals(int row, int col) {
    Cells out;
    for (int r = 0; r < kSize; ++r) {
        for (int c : {col + (r - row), col - (r - row)})
            if (c >= 0 && c < kSize) out.insert({r, c});
    }
    return out;
}

// An even-sided area has no middle cell, so it reaches one cell further up and left than down and
// right: this one spans rows and columns 1 to 6, 36 cells, and kMed spans 2 to 5, 16 cells.
const Cells kGiant = block(kRow - 3, kRow + 2, kCol - 3, kCol + 2);
const Cells kBig = block(kRow - 2, kRow + 2, kCol - 2, kCol + 2);
const Cells kMed = block(kRow - 2, kRow + 1, kCol - 2, kCol + 1);
const Cells kBomb = block(kRow - 1, kRow + 1, kCol - 1, kCol + 1);
// Three rows and three columns share nine cells: 27 + 27 - 9 = 45.
const Cells kBigCross = lines({kRow - 1, kRow, kRow + 1}, {kCol - 1, kCol, kCol + 1});
// Rows and columns 3 and 4, leaning up and left like the even-sided blocks: 18 + 18 - 4 = 32
// cells.
const Cells kMiniCross = lines({kRow - 1, kRow}, {kCol - 1, kCol});
const Cells kCross = lines({kRow}, {kCol});
const Cells kAll = block(0, kSize - 1, 0, kSize - 1);
// Nothing beyond the members themselves, which the test adds on its own. Rotor rows use it because
// their target is not fixed, the NoBlast row because no other cell may go.
const Cells kNone = {};

// Exact compares the whole set of lost cells. OneOf accepts one of several sets, for a blast whose
// direction is not fixed. AtLeast wants the listed cells and at least one more, since the goal
// piece a rotor reaches is not fixed.
enum class Check { Exact, OneOf, AtLeast };

struct ComboCase {
    const char* name;
    // At most five pieces: the tapped one and one for each entry of kMemberCells.
    std::vector<ITEM_TYPE> group;  // the tapped piece first
    Check check;
    std::vector<Cells> areas;                           // Exact: one; OneOf: the possibilities; AtLeast: one
    std::function<int(const tussle::itemGrid&)> quest;  // none: no counter moves
};

// Wraps a counter's getter in a lambda, so that a row holds a way to read the counter before and
// after the tap instead of a value.
#define Q(name) [](const tussle::itemGrid& g) { return g.name(); }

using T = ITEM_TYPE;
const T H1 = T::ITEM_COLORHUNTER1, H2 = T::ITEM_COLORHUNTER2, RO = T::ITEM_ROTOR, BB = T::ITEM_BIGBOMB,
        MB = T::ITEM_MEDBOMB, X = T::ITEM_CROSS, ROW = T::ITEM_ROW, COL = T::ITEM_COLUMN, B = T::ITEM_BOMB,
        MINI = T::ITEM_MINIBOMB, CONE = T::ITEM_COLORCONE;

const std::vector<ComboCase>& comboCases() {
    // Hunter areas lie around the prey in the corner, the others around the tapped piece, and none
    // needs to list the members' cells. Some rows rely on the reduction: {MB, MB, B} acts as a big
    // bomb with a bomb, hence kGiant, and {B, MINI} as a med bomb, hence kMed.
    static const std::vector<ComboCase> cases = {
        {"01_TwoHunters", {H1, H2}, Check::Exact, {kAll}, Q(Q_CreateRainbow)},
        {"02_HunterRotor",
         {H1, RO},
         Check::AtLeast,
         {block(kPreyRow, kPreyRow, kPreyCol, kPreyCol)},
         Q(Q_CombineHunterRotor)},
        {"03_HunterBigBomb",
         {H1, BB},
         Check::Exact,
         {block(kPreyRow - 2, kPreyRow + 2, kPreyCol - 2, kPreyCol + 2)},
         Q(Q_CombineHunterBigBomb)},
        {"04_HunterTnt",
         {H1, MB},
         Check::Exact,
         {block(kPreyRow - 2, kPreyRow + 1, kPreyCol - 2, kPreyCol + 1)},
         Q(Q_CombineHunterTnt)},
        {"05_HunterCross", {H1, X}, Check::Exact, {diagonals(kPreyRow, kPreyCol)}, Q(Q_CombineHunterCross)},
        {"06_HunterRowColumn",
         {H1, COL},
         Check::OneOf,
         {lines({kPreyRow}, {}), lines({}, {kPreyCol})},
         Q(Q_CombineHunterRowColumn)},
        {"07_HunterBomb",
         {H1, B},
         Check::Exact,
         {block(kPreyRow - 1, kPreyRow + 1, kPreyCol - 1, kPreyCol + 1)},
         Q(Q_CombineHunterBomb)},
        {"08_HunterMiniBomb",
         {H1, MINI},
         Check::Exact,
         {Cells{{kPreyRow, kPreyCol}, {kPreyRow - 1, kPreyCol}, {kPreyRow, kPreyCol + 1}}},
         Q(Q_CombineHunterMiniBomb)},
        {"09_TwoBigBombs", {BB, BB}, Check::Exact, {kGiant}, nullptr},
        {"10_BigBombRotor", {BB, RO}, Check::AtLeast, {kNone}, Q(Q_CombineBigBombRotor)},
        {"11_BigBombTnt", {MB, MB, MINI, B}, Check::Exact, {kGiant}, Q(Q_CombineBigBombTnt)},
        {"12_BigBombCross", {BB, X}, Check::Exact, {kBigCross}, Q(Q_CombineBigBombCross)},
        {"13_BigBombRowColumn", {BB, ROW}, Check::Exact, {kBigCross}, Q(Q_CombineBigBombRowColumn)},
        {"14_BigBombBomb", {MB, MB, B}, Check::Exact, {kGiant}, Q(Q_CombineBigBombBomb)},
        {"15_BigBombMiniBomb", {MB, MB, MINI}, Check::Exact, {kGiant}, Q(Q_CombineBigBombMiniBomb)},
        {"16_BigBomb", {BB, CONE}, Check::Exact, {kBig}, nullptr},
        {"17_TntRotor", {MB, RO}, Check::AtLeast, {kNone}, Q(Q_CombineTntRotor)},
        {"18_TntCross", {MB, X}, Check::Exact, {kBigCross}, Q(Q_CombineTntCross)},
        {"19_TntRowColumn", {MB, COL}, Check::Exact, {kBigCross}, Q(Q_CombineTntRowColumn)},
        {"20_Tnt", {B, MINI}, Check::Exact, {kMed}, nullptr},
        {"21_TwoCrosses", {X, X}, Check::Exact, {kBigCross}, nullptr},
        {"22_CrossRotor", {X, RO}, Check::AtLeast, {kNone}, Q(Q_CombineCrossRotor)},
        {"23_CrossRowColumn", {X, ROW}, Check::Exact, {kBigCross}, Q(Q_CombineCrossRowColumn)},
        {"24_CrossBomb", {X, B}, Check::Exact, {kBigCross}, Q(Q_CombineCrossBomb)},
        {"25_CrossMiniBomb", {X, MINI}, Check::Exact, {kMiniCross}, Q(Q_CombineCrossMiniBomb)},
        {"26_RotorRow", {RO, ROW, COL}, Check::AtLeast, {kNone}, Q(Q_CombineRotorRowColumn)},
        {"27_RotorColumn", {RO, COL}, Check::AtLeast, {kNone}, Q(Q_CombineRotorRowColumn)},
        {"28_RotorBomb", {RO, B}, Check::AtLeast, {kNone}, Q(Q_CombineRotorBomb)},
        {"29_RotorMiniBomb", {RO, MINI}, Check::AtLeast, {kNone}, Q(Q_CombineRotorMiniBomb)},
        {"30_RotorRotor", {RO, RO}, Check::AtLeast, {kNone}, Q(Q_CombineRotorRotor)},
        {"31_RowColumnBomb", {ROW, B}, Check::Exact, {kBigCross}, Q(Q_CombineRowColumnBomb)},
        {"32_RowColumnMiniBomb", {COL, MINI}, Check::Exact, {kMiniCross}, Q(Q_CombineRowColumnMiniBomb)},
        {"33_RowColumn", {ROW, COL}, Check::Exact, {kCross}, Q(Q_CombineRowColumn)},
        {"34_Bomb", {MINI, MINI}, Check::Exact, {kBomb}, nullptr},
        {"35_NoBlast", {X, CONE}, Check::Exact, {kNone}, nullptr},
    };
    return cases;
}
#undef Q

// Every quest counter of the combinations, to see that only the row's moves.
int allComboQuests(const tussle::itemGrid& g) {
    // A rotor with a row and a rotor with a column share one counter, so it is added once. A new
    // combination counter belongs in this sum too, or its stray moves go unnoticed.
    return g.Q_CreateRainbow() + g.Q_CombineHunterRotor() + g.Q_CombineHunterBigBomb() + g.Q_CombineHunterTnt() +
           g.Q_CombineHunterCross() + g.Q_CombineHunterRowColumn() + g.Q_CombineHunterBomb() +
           g.Q_CombineHunterMiniBomb() + g.Q_CombineBigBombRotor() + g.Q_CombineBigBombTnt() +
           g.Q_CombineBigBombCross() + g.Q_CombineBigBombRowColumn() + g.Q_CombineBigBombBomb() +
           g.Q_CombineBigBombMiniBomb() + g.Q_CombineTntRotor() + g.Q_CombineTntCross() + g.Q_CombineTntRowColumn() +
           g.Q_CombineCrossRotor() + g.Q_CombineCrossRowColumn() + g.Q_CombineCrossBomb() + g.Q_CombineCrossMiniBomb() +
           g.Q_CombineRotorRowColumn() + g.Q_CombineRotorBomb() + g.Q_CombineRotorMiniBomb() + g.Q_CombineRotorRotor() +
           g.Q_CombineRowColumnBomb() + g.Q_CombineRowColumnMiniBomb() + g.Q_CombineRowColumn();
}

class ComboBoardTest : public BoardFixture, public ::testing::WithParamInterface<ComboCase> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        frames(1);  // the board's own start, before the cells are built by hand
        // Set again after the frame, so the test begins with a board waiting for a tap whatever
        // that frame did to the state.
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    }
};

TEST_P(ComboBoardTest, BlastsItsAreaAtNoCostAndSettles) {
    const ComboCase& k = GetParam();
    // Green everywhere but for the prey, the members and the goal pieces, so a hunter has a single
    // blue target.
    std::vector<ITEM_TYPE> kinds(kSize * kSize, ITEM_TYPE::GreenBox);
    kinds[kPreyRow * kSize + kPreyCol] = ITEM_TYPE::BlueBox;
    kinds[kRow * kSize + kCol] = k.group[0];
    for (size_t m = 1; m < k.group.size(); ++m)
        kinds[static_cast<size_t>(kMemberCells[m - 1].first * kSize + kMemberCells[m - 1].second)] = k.group[m];
    if (k.check == Check::AtLeast) {
        // Rotor flights go for goal pieces: three breakables wanted by a goal.
        for (int n : {0 * kSize + 0, 0 * kSize + 8, 8 * kSize + 8})
            kinds[static_cast<size_t>(n)] = ITEM_TYPE::BREAKABLE;
        // The goal wants as many pieces as were placed, one in each of three corners; the fourth
        // corner keeps the prey.
        goal(1, tussle::TARGET_TYPE::BREAKABLE, 3);
    }
    build(kSize, kSize, kinds);
    // One reference per starting cell, which turns empty once its piece is destroyed. Reading the
    // cells at the end would not do, because pieces have fallen by then.
    std::vector<platform::ComponentRef<tussle::Item>> original;
    for (int n = 0; n < kSize * kSize; ++n) original.emplace_back(at(n / kSize, n % kSize));
    frames(1);

    const int questsBefore = allComboQuests(*board);
    const int rowQuestBefore = k.quest ? k.quest(*board) : 0;
    tussle::Item* tapped = at(kRow, kCol);
    tapped->drag = true;
    frames(1);  // the piece's own step resolves the tap
    // Together with the next check this demands lockSwap, since the second half is false while the
    // state is DESTROYING_ITEMS.
    EXPECT_TRUE(board->lockSwap || board->state == tussle::GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(board->state, tussle::GAME_STATE::DESTROYING_ITEMS) << "the combination holds the board";

    // The cost of a tap is the colour group the turn finds through a piece's
    // partner: a combination leaves none for any turn it asks for.
    int turnsSeen = board->turnRequests();
    bool partnerAtTurn = false;
    // Looks at the pieces only when the turn count has changed, as a partner matters only at a
    // turn. Both waits below call it, so a turn asked for during either is noticed.
    auto watch = [&] {
        if (board->turnRequests() == turnsSeen) return;
        turnsSeen = board->turnRequests();
        for (tussle::Item* p : board->GetListItems())
            if (p != nullptr && p->swapItem) partnerAtTurn = true;
    };
    // The wait has two stages: the state and flags, which settle does not look at, then the busy
    // counters and tweens. The watcher sits inside the condition because runUntil evaluates that
    // before each frame.
    ASSERT_TRUE(runUntil(
        [&] {
        watch();
        return board->state == tussle::GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && !board->merging &&
               !board->huntering;
        },
        1800));
    ASSERT_TRUE(settle(1800, watch));
    EXPECT_FALSE(partnerAtTurn);
    // The whole count is checked, not the change since turnsSeen, so a turn asked for in the tap's
    // own frame counts too.
    EXPECT_GE(board->turnRequests(), 1) << "the combination ends with a turn";

    Cells blasted;
    for (int n = 0; n < kSize * kSize; ++n)
        if (!original[static_cast<size_t>(n)]) blasted.insert({n / kSize, n % kSize});
    // Members are lost even without a blast, so 35_NoBlast expects just (4, 4) and (4, 5). In
    // 05_HunterCross the nine diagonal cells already include (4, 4), so ten cells are expected.
    // The area comes by value, which leaves the table row unchanged.
    auto withMembers = [&](Cells area) {
        area.insert({kRow, kCol});
        for (size_t m = 1; m < k.group.size(); ++m) area.insert(kMemberCells[m - 1]);
        return area;
    };
    switch (k.check) {
    case Check::Exact: EXPECT_EQ(blasted, withMembers(k.areas[0])); break;
    case Check::OneOf: {
        bool any = false;
        for (const Cells& a : k.areas) any = any || blasted == withMembers(a);
        EXPECT_TRUE(any) << blasted.size() << " cells blasted";
        break;
    }
    case Check::AtLeast: {
        // For 02_HunterRotor these are the prey, (4, 4) and (4, 5), so at least four cells must be
        // lost.
        const Cells least = withMembers(k.areas[0]);
        for (const auto& cell : least) EXPECT_TRUE(blasted.count(cell)) << cell.first << "," << cell.second;
        EXPECT_GT(blasted.size(), least.size()) << "a rotor flight hit its target";
        break;
    }
    }
    if (k.quest) {
        // The first check shows that the right counter moved by one, the second that the
        // combination was not counted elsewhere as well.
        EXPECT_EQ(k.quest(*board), rowQuestBefore + 1);
        EXPECT_EQ(allComboQuests(*board), questsBefore + 1) << "only the row's counter moved";
    } else {
        EXPECT_EQ(allComboQuests(*board), questsBefore);
    }
    EXPECT_EQ(board->destroyingItems, 0);
}

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(ComboRows, ComboBoardTest, ::testing::ValuesIn(comboCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class ComboGameOverTest : public BoardFixture {};

// The same pair moves a counter in 23_CrossRowColumn; with GameOver set the blast still runs its
// course but the sum must stay.
TEST_F(ComboGameOverTest, QuestCountersStayWhileTheLevelIsOver) {
    frames(1);
    board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    std::vector<ITEM_TYPE> kinds(25, ITEM_TYPE::GreenBox);
    // On a 5 x 5 board index 12 is cell (2, 2), the one tapped below, and 13 is (2, 3), touching
    // it on the right.
    kinds[12] = ITEM_TYPE::ITEM_CROSS;
    kinds[13] = ITEM_TYPE::ITEM_ROW;
    build(5, 5, kinds);
    board->GameOver = true;
    const int before = allComboQuests(*board);
    at(2, 2)->drag = true;
    // Seeing the blast begin proves that the tap was taken. Without this wait the next one could
    // end at once on the starting state, and an unchanged sum would prove nothing.
    ASSERT_TRUE(runUntil([&] { return board->state == tussle::GAME_STATE::DESTROYING_ITEMS; }));
    ASSERT_TRUE(
        runUntil([&] { return board->state == tussle::GAME_STATE::WAITING_USER_SWAP && !board->lockSwap; }, 1800));
    ASSERT_TRUE(settle());
    EXPECT_EQ(allComboQuests(*board), before);
}

}  // namespace
