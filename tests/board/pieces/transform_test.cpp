// Changes in place: every change keeps kind, colour and look together, the
// rocket toy change refuses other kinds, directional rockets turn, and the
// obstacles raise their goal in the same step as the change.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/engine/item_grid.hpp"
#include "fixture_board.hpp"
#include "platform/core/registry.hpp"

namespace {

using boardtest::BoardFixture;
using boardtest::lastPathPart;
using tussle::ITEM_TYPE;
using tussle::Manager;

// Two drawings belong to a piece: its own renderer, read by look(), and the coloured face in
// ShapeSprite, read by faceShown(). The tests compare both, because a change that sets the new
// sprite but leaves the face active would still draw the old piece.
class TransformTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Looks that no cell factory kind uses.
        for (auto path : {Manager::ColorHunter(), Manager::HRocketRow()})
            resource(std::string(path), boardtest::pieceTemplateJson(lastPathPart(path)));
        frames(1);  // the board's own start, before the cells are built by hand
        // Set after the start frame, so that whatever the board's own start does to the state
        // cannot overwrite it.
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
    }
    // Gives an empty string for a piece without a renderer of its own, so a missing renderer shows
    // up as a failed comparison and not as a null dereference.
    std::string look(const tussle::Item* p) const {
        auto* own = p->gameObject().getComponent<platform::SpriteRenderer>();
        return own != nullptr ? own->sprite : std::string();
    }
    // False both for a hidden face and for a piece that has no ShapeSprite at all. It reads the
    // face's own flag, so a switched-off parent does not count as hidden.
    bool faceShown(const tussle::Item* p) const { return p->ShapeSprite && p->ShapeSprite->gameObject().activeSelf(); }
};

// One row of the table: the method is called by its registered name, and the remaining fields say
// what the piece must be afterwards.
struct ChangeCase {
    const char* method;
    int arg;  // for the changes that take one
    // More than one kind means the change may end in any of them. Colour and look are then checked
    // against the kind the piece really became.
    std::set<ITEM_TYPE> kinds;
    int color;  // -1: the colour of the kind (1..6)
    // The template whose look the piece takes, from the kind it became.
    std::function<std::string(const tussle::Item&)> path;
};

// Copies a path into an owned string, which gives both arms of a conditional and the lambdas'
// results the std::string that ChangeCase::path returns.
std::string fixed(std::string_view p) { return std::string(p); }

TEST_F(TransformTest, EveryChangeKeepsKindColourAndLookTogether) {
    using T = ITEM_TYPE;
    // The position in this table is also the piece's column on the board, and the checks at the
    // end of the test pick columns 8, 10 and 13 by number. Add new cases at the end, or adjust
    // those numbers.
    const std::vector<ChangeCase> cases = {
        {"ChangeToBombBreaker", 0, {T::ITEM_BOMB}, 271, [](auto&) { return fixed(Manager::Item1Bomb()); }},
        {"ChangeToMedBomb", 0, {T::ITEM_MEDBOMB}, 501, [](auto&) { return fixed(Manager::MedBomb()); }},
        {"ChangeToBigBomb", 0, {T::ITEM_BIGBOMB}, 500, [](auto&) { return fixed(Manager::BigBomb()); }},
        {"ChangeToXBreaker", 0, {T::ITEM_CROSS}, 905, [](auto&) { return fixed(Manager::Item1Cross()); }},
        {"ChangeToRotorBreaker", 0, {T::ITEM_ROTOR}, 600, [](auto&) { return fixed(Manager::ItemRotor()); }},
        {"ChangeToColRowBreaker",
         0,
         {T::ITEM_ROW, T::ITEM_COLUMN},
         907,
         [](const tussle::Item&
                p) { return fixed(p.type == T::ITEM_ROW ? Manager::Item1Row() : Manager::Item1Column()); }},
        {"ChangeToColBreaker", 0, {T::ITEM_COLUMN}, 908, [](auto&) { return fixed(Manager::Item1Column()); }},
        {"ChangeToRowBreaker", 0, {T::ITEM_ROW}, 909, [](auto&) { return fixed(Manager::Item1Row()); }},
        {"ChangeToHunterBreaker", 0, {T::ITEM_COLORHUNTER3}, 906, [](auto&) { return fixed(Manager::ColorHunter3()); }},
        {"ChangeToHunter", 0, {T::ITEM_BIGBOMB}, 400, [](auto&) { return fixed(Manager::ColorHunter()); }},
        {"ChangeToHRocketBreaker",
         0,
         {T::ITEM_ROW, T::ITEM_COLUMN},
         251,
         [](auto&) { return fixed(Manager::HRocketRow()); }},
        {"ChangeToMiniBombBreaker", 0, {T::ITEM_MINIBOMB}, 903, [](auto&) { return fixed(Manager::Item1MiniBomb()); }},
        {"ChangeToRainbow", 0, {T::ITEM_COLORCONE}, 401, [](auto&) { return fixed(Manager::ItemColorCone()); }},
        {"ChangeToGingerbread", int(T::ROCKET_5), {T::ROCKET_5}, 5, [](auto&) { return fixed(Manager::Rocket5()); }},
        {"ChangeSpriteAndType", 6, {T::YELLOWBOX}, 3, [](auto&) { return fixed(Manager::Item6()); }},
        {"ChangeToIceItem", 0, {T::BREAKABLE}, 2000, [](auto& p) { return tussle::itemTemplatePath(p.type); }},
        {"ChangeToCikoItem", 0, {T::MINE_1_LAYER}, 3000, [](auto& p) { return tussle::itemTemplatePath(p.type); }},
        {"ChangeToBallItem",
         0,
         {T::ROCKET_1, T::ROCKET_2, T::ROCKET_3, T::ROCKET_4, T::ROCKET_5, T::ROCKET_6},
         -1,
         [](auto& p) { return tussle::itemTemplatePath(p.type); }},
        {"ChangeToLegItem",
         0,
         {T::ROCK_CANDY_1, T::ROCK_CANDY_2, T::ROCK_CANDY_3, T::ROCK_CANDY_4, T::ROCK_CANDY_5, T::ROCK_CANDY_6},
         -1,
         [](auto& p) { return tussle::itemTemplatePath(p.type); }},
        {"BADChangeToIceItem", 0, {T::BADBREAKABLE}, 800, [](auto&) { return fixed(Manager::BADBreakable()); }},
        {"BAD2ChangeToIceItem", 0, {T::BAD2BREAKABLE}, 900, [](auto&) { return fixed(Manager::BAD2Breakable()); }},
        {"BADChangeToCikoItem",
         0,
         {T::BADMINE_1_LAYER, T::BADMINE_2_LAYER, T::BADMINE_3_LAYER},
         902,
         [](auto& p) { return tussle::itemTemplatePath(p.type); }},
        {"BADChangeToBallItem",
         0,
         {T::BADROCKET_1, T::BADROCKET_2, T::BADROCKET_3, T::BADROCKET_4, T::BADROCKET_5, T::BADROCKET_6},
         -1,
         [](auto& p) { return "Prefabs/Collectable Items/BADrocket_" + std::to_string(p.color); }},
        {"BADChangeToLegItem",
         0,
         {T::BADROCK_CANDY_1, T::BADROCK_CANDY_2, T::BADROCK_CANDY_3, T::BADROCK_CANDY_4, T::BADROCK_CANDY_5,
          T::BADROCK_CANDY_6},
         -1,
         [](auto& p) { return "Prefabs/Collectable Items/BADlego_box_" + std::to_string(p.color); }},
        {"BAD2ChangeToLegItem",
         0,
         {T::BAD2ROCK_CANDY_1, T::BAD2ROCK_CANDY_2, T::BAD2ROCK_CANDY_3, T::BAD2ROCK_CANDY_4, T::BAD2ROCK_CANDY_5,
          T::BAD2ROCK_CANDY_6},
         -1,
         [](auto& p) { return "Prefabs/Collectable Items/BAD2lego_box_" + std::to_string(p.color); }},
    };
    // The looks of the bad-friend obstacles the fixture does not write.
    for (int c = 1; c <= 6; ++c)
        for (std::string path : {"Prefabs/Collectable Items/BADrocket_" + std::to_string(c),
                                 "Prefabs/Collectable Items/BADlego_box_" + std::to_string(c),
                                 "Prefabs/Collectable Items/BAD2lego_box_" + std::to_string(c)})
            resource(path, boardtest::pieceTemplateJson(lastPathPart(path)));
    for (auto path : {Manager::BADBreakable(), Manager::BAD2Breakable()})
        resource(std::string(path), boardtest::pieceTemplateJson(lastPathPart(path)));

    // One row with a column for each case. All pieces start orange, colour 3, which is why
    // ChangeSpriteAndType expects a yellow kind that still has colour 3, and why the hunter
    // expects 3 as its former colour.
    build(1, static_cast<int>(cases.size()), std::vector<ITEM_TYPE>(cases.size(), ITEM_TYPE::ORANGEBOX));
    for (size_t n = 0; n < cases.size(); ++n) {
        tussle::Item* p = at(0, static_cast<int>(n));
        // A false result ends the test here, since the checks below would mean nothing for a piece
        // that was never changed.
        ASSERT_TRUE(platform::callMethod(*p, cases[n].method, platform::Value(cases[n].arg))) << cases[n].method;
    }
    // The changes were all started before this point, so one stretch of frames covers the waits of
    // the whole row.
    frames(40);  // the routines' waits
    for (size_t n = 0; n < cases.size(); ++n) {
        const ChangeCase& k = cases[n];
        SCOPED_TRACE(k.method);
        const tussle::Item* p = at(0, static_cast<int>(n));
        // The piece is fetched again after the frames. A null here would mean that it vanished
        // during its change, and the lines below dereference it.
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(k.kinds.count(p->type)) << "kind " << int(p->type);
        // With -1 the colour must fit the kind that was reached: a piece that became ROCKET_4 but
        // carries the colour of ROCKET_2 fails, although both kinds are in the set.
        EXPECT_EQ(p->color, k.color >= 0 ? k.color : tussle::colorOfType(p->type));
        // Only the last path part counts: "Prefabs/Collectable Items/BADrocket_3" must give the
        // sprite "fixture/BADrocket_3".
        EXPECT_EQ(look(p), "fixture/" + lastPathPart(k.path(*p)));
        // Exactly one of the face and the piece's own look is drawn.
        const bool ownShown = p->gameObject().getComponent<platform::SpriteRenderer>()->enabled();
        // ChangeSpriteAndType leaves an ordinary coloured piece, still drawn by its face. Its own
        // renderer must have received the new sprite as well, as checked above, but stays
        // disabled, or the piece would be drawn twice.
        if (std::string(k.method) != "ChangeSpriteAndType") {
            EXPECT_FALSE(faceShown(p)) << "the face is hidden";
            EXPECT_TRUE(ownShown) << "the new look is drawn";
        } else {
            EXPECT_TRUE(faceShown(p));
            EXPECT_FALSE(ownShown);
        }
    }
    // The piece's colour is 906 by now, so the change has to save the old colour, 3, before it
    // writes the new one.
    EXPECT_EQ(at(0, 8)->destroycolor, 3) << "the hunter hunts the piece's former colour";
    // Column 10 may become the same row or column kind as column 5, so this flag is what tells the
    // directional rocket from the plain one.
    EXPECT_TRUE(at(0, 10)->hrocket);
    EXPECT_EQ(at(0, 13)->effect, tussle::BREAKER_EFFECT::NORMAL);
}

TEST_F(TransformTest, HunterOfAnUnknownColourIsTheBlueOne) {
    build(1, 2, {ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox});
    tussle::Item* p = at(0, 0);
    // 77 is outside the piece colours 1 to 6, so no hunter kind matches it. The kind falls back to
    // ITEM_COLORHUNTER1, while destroycolor still keeps 77 unchanged.
    p->color = 77;
    p->ChangeToHunterBreaker();
    EXPECT_EQ(p->type, ITEM_TYPE::ITEM_COLORHUNTER1);
    EXPECT_EQ(p->destroycolor, 77);
}

TEST_F(TransformTest, RocketToyChangeRefusesOtherKindsAndNeedsNoLook) {
    build(2, 2, {ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::REDBOX, ITEM_TYPE::ROCKET_1});
    tussle::Item* p = at(0, 0);
    const std::string before = look(p);
    // The same piece goes through all four refusals, so anything one of them altered would also
    // show in the next round.
    for (ITEM_TYPE wrong : {ITEM_TYPE::NONE, ITEM_TYPE::ROCKET_RANDOM, ITEM_TYPE::BADROCKET_2, ITEM_TYPE::ITEM_BOMB}) {
        p->ChangeToGingerbread(int(wrong));
        EXPECT_EQ(p->type, ITEM_TYPE::BlueBox);
        EXPECT_EQ(p->color, 1);
        EXPECT_TRUE(faceShown(p)) << "nothing at all changes for kind " << int(wrong);
        EXPECT_EQ(look(p), before);
    }
    // A piece under a rocket toy stays.
    tussle::Item* under = at(1, 1);
    // ROCKET_2 is a valid request, so the refusal here comes from what the piece already is and
    // not from the argument.
    under->ChangeToGingerbread(int(ITEM_TYPE::ROCKET_2));
    EXPECT_EQ(under->type, ITEM_TYPE::ROCKET_1);
    // Kind, colour and effect change even when the look does not load.
    resource(std::string(Manager::Rocket4()), "{ damaged");
    tussle::Item* q = at(0, 1);
    // Cleared first, so that finding NORMAL afterwards proves the change wrote it.
    q->effect = tussle::BREAKER_EFFECT::NONE;
    q->ChangeToGingerbread(int(ITEM_TYPE::ROCKET_4));
    EXPECT_EQ(q->type, ITEM_TYPE::ROCKET_4);
    EXPECT_EQ(q->color, 4);
    EXPECT_EQ(q->effect, tussle::BREAKER_EFFECT::NORMAL);
}

TEST_F(TransformTest, DirectionalRocketTurnsAQuarterEachChange) {
    build(1, 1, {ITEM_TYPE::BlueBox});
    tussle::Item* p = at(0, 0);
    p->ChangeToHRocketBreaker();
    // Lets the first change finish before the turning begins. Its resulting kind is not checked,
    // because the first turn is expected to end in a row with direction 1 either way.
    frames(30);
    struct Turn {
        ITEM_TYPE kind;
        int direction;
    };
    // The kind alternates at each step and the direction flips at every second one, so the cycle
    // has four steps. The fifth entry repeats the first to show that it closes.
    const std::vector<Turn> turns = {{ITEM_TYPE::ITEM_ROW, 1},
                                     {ITEM_TYPE::ITEM_COLUMN, 1},
                                     {ITEM_TYPE::ITEM_ROW, -1},
                                     {ITEM_TYPE::ITEM_COLUMN, -1},
                                     {ITEM_TYPE::ITEM_ROW, 1}};
    for (const Turn& t : turns) {
        p->ChangeToDirectionColRowBreaker();
        // Each turn gets its frames before the next is started, so two changes never overlap on
        // the piece.
        frames(60);
        EXPECT_EQ(p->type, t.kind);
        EXPECT_EQ(p->direction, t.direction);
        EXPECT_TRUE(p->hrocket);
        // Turning keeps the colour that ChangeToHRocketBreaker gave.
        EXPECT_EQ(p->color, 251);
    }
}

TEST_F(TransformTest, SpawnColourAvoidsNeighboursAndTheExcludedColour) {
    // Just four colours, so that three neighbours and one excluded colour can rule out the whole
    // list.
    level->usingColors = {1, 2, 3, 4};
    // Cells are listed row by row. The two random ones are the upper corners, which do not touch
    // the middle piece of the lower row by an edge, so the colours they get do not matter.
    build(2, 3,
          {ITEM_TYPE::ITEM_RAMDOM, ITEM_TYPE::GreenBox, ITEM_TYPE::ITEM_RAMDOM, ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox,
           ITEM_TYPE::ORANGEBOX});
    tussle::Item* p = at(1, 1);
    // Repeated because the colour is drawn: if 4 were wrongly allowed in an even draw from four
    // colours, a single check would still pass three times out of four, but twenty in a row only
    // about 0.3 % of the time.
    for (int k = 0; k < 20; ++k) {
        p->GenerateColor(4);
        // Above green, left blue, right orange and 4 excluded leave no
        // candidate: a spawn colour is drawn from the list, never the excluded one.
        EXPECT_NE(p->color, 4);
        EXPECT_EQ(p->type, tussle::coloredPieceType(p->color));
    }
    p->SetRandomNextType();
    // Despite the method's name, one fixed result is expected.
    EXPECT_EQ(p->next, ITEM_TYPE::ITEM_ROTOR);
}

// ---- obstacles and their goals --------------------------------------------------------------

TEST_F(TransformTest, ObstacleRaisesTheFirstOpenGoalOfItsKindAtOnce) {
    // The three arrays run in parallel: index 0 belongs to goal 1 and target1Left, index 3 to goal
    // 4 and target4Left.
    struct GoalCase {
        const char* name;
        tussle::TARGET_TYPE slots[4];
        int left[4];
        int expected[4];
    };
    using TT = tussle::TARGET_TYPE;
    // Only the first slot of the matching kind is considered. With slots 2 and 4 both BREAKABLE,
    // slot 2 goes from 2 to 3 and slot 4 stays at 3. When that first slot is already at 0, nothing
    // rises: the later slot keeps its 3 and does not stand in for it.
    const std::vector<GoalCase> cases = {
        {"first of two slots", {TT::ITEM, TT::BREAKABLE, TT::ITEM, TT::BREAKABLE}, {5, 2, 5, 3}, {5, 3, 5, 3}},
        {"first slot done", {TT::BREAKABLE, TT::ITEM, TT::BREAKABLE, TT::NONE}, {0, 4, 3, 0}, {0, 4, 3, 0}},
        {"no such goal", {TT::ITEM, TT::WAFFLE, TT::NONE, TT::NONE}, {4, 2, 0, 0}, {4, 2, 0, 0}},
    };
    build(1, 3, {ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox, ITEM_TYPE::BlueBox});
    int n = 0;
    for (const GoalCase& k : cases) {
        SCOPED_TRACE(k.name);
        // All four goals are written anew for each case, so no counter carries over from the one
        // before.
        for (int s = 0; s < 4; ++s) goal(s + 1, k.slots[s], k.left[s], 1);
        at(0, n++)->ChangeToIceItem();  // no frame: the goal moves with the change
        EXPECT_EQ(board->target1Left, k.expected[0]);
        EXPECT_EQ(board->target2Left, k.expected[1]);
        EXPECT_EQ(board->target3Left, k.expected[2]);
        EXPECT_EQ(board->target4Left, k.expected[3]);
    }
}

TEST_F(TransformTest, EachObstacleRaisesOnlyItsOwnGoalAndBadOnesNone) {
    using TT = tussle::TARGET_TYPE;
    struct Case {
        const char* method;
        int slot;
    };  // slot 0: no goal moves
    const std::vector<Case> cases = {{"ChangeToIceItem", 1},     {"ChangeToCikoItem", 2},    {"ChangeToBallItem", 3},
                                     {"ChangeToLegItem", 4},     {"BADChangeToIceItem", 0},  {"BAD2ChangeToIceItem", 0},
                                     {"BADChangeToCikoItem", 0}, {"BADChangeToBallItem", 0}, {"BADChangeToLegItem", 0},
                                     {"BAD2ChangeToLegItem", 0}};
    build(1, static_cast<int>(cases.size()), std::vector<ITEM_TYPE>(cases.size(), ITEM_TYPE::BlueBox));
    // Each of the four obstacle kinds has one open goal, so a rise in a wrong slot cannot go
    // unnoticed.
    goal(1, TT::BREAKABLE, 5);
    goal(2, TT::TOYMINE, 5);
    goal(3, TT::ROCKET, 5);
    goal(4, TT::ROCK_CANDY, 5);
    for (size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(cases[n].method);
        // Read anew for each method because the rises add up: after ChangeToIceItem slot 1 stands
        // at 6, and ChangeToCikoItem must leave it there while slot 2 goes from 5 to 6.
        const int before[4] = {board->target1Left, board->target2Left, board->target3Left, board->target4Left};
        platform::callMethod(*at(0, static_cast<int>(n)), cases[n].method);
        const int after[4] = {board->target1Left, board->target2Left, board->target3Left, board->target4Left};
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(after[s], before[s] + (cases[n].slot == s + 1 ? 1 : 0)) << "slot " << s + 1;
    }
}

TEST_F(TransformTest, ObstacleDestroyedDuringItsWaitLeavesTheGoalAsItWas) {
    build(1, 3, {ITEM_TYPE::BlueBox, ITEM_TYPE::GreenBox, ITEM_TYPE::BlueBox});
    goal(1, tussle::TARGET_TYPE::BREAKABLE, 3);
    tussle::Item* p = at(0, 1);
    p->ChangeToIceItem();
    // Goal and kind have both moved before any frame has run, so the piece already counts as an
    // obstacle when it is destroyed below.
    EXPECT_EQ(board->target1Left, 4);
    EXPECT_EQ(p->type, ITEM_TYPE::BREAKABLE);
    p->Destroy(false);  // within the 0.1 s wait
    ASSERT_TRUE(settle());
    // The count goes 3, 4, 3. If the change raised the goal only after its wait, destroying the
    // piece early could leave the count wrong.
    EXPECT_EQ(board->target1Left, 3) << "the rise and the collect cancel out";
    EXPECT_EQ(at(0, 1), nullptr);
}

TEST_F(TransformTest, ToyMineLayers) {
    build(1, 12, std::vector<ITEM_TYPE>(12, ITEM_TYPE::BlueBox));
    std::set<ITEM_TYPE> bad;
    for (int j = 0; j < 6; ++j) at(0, j)->ChangeToCikoItem();
    // The second half takes the bad variant, whose number of layers may differ from piece to
    // piece, while the plain change must give one layer each time.
    for (int j = 6; j < 12; ++j) at(0, j)->BADChangeToCikoItem();
    for (int j = 0; j < 6; ++j) EXPECT_EQ(kindAt(0, j), ITEM_TYPE::MINE_1_LAYER);
    for (int j = 6; j < 12; ++j) {
        EXPECT_TRUE(tussle::isBadToyMineType(kindAt(0, j)));
        bad.insert(kindAt(0, j));
    }
    // Asking for all three kinds would be too strict: in an even draw, six pieces miss at least
    // one of them about a quarter of the time.
    EXPECT_GE(bad.size(), 2u) << "one to three layers";
}

}  // namespace
