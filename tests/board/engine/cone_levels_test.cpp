// The shipped levels with a colour-cone goal: cones never enter the board, so
// the goal needs every cone the level places. A first tap on a lone cone
// clears the whole board, and every cone on it counts; a cone that starts
// beside another special piece would instead merge with it into a
// combination that counts nothing, and the goal could never be met.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/engine/play_harness.hpp"
#include "board/pieces/stage_loader.hpp"

namespace {

using playtest::PlayHarness;
using tussle::ITEM_TYPE;
using tussle::TARGET_TYPE;

// The goal slot 1..4 of the cone goal in a level model; 0 when none.
int coneSlot(const tussle::LevelModel& m) {
    const TARGET_TYPE types[4] = {m.target1Type, m.target2Type, m.target3Type, m.target4Type};
    for (int k = 0; k < 4; ++k)
        if (types[k] == TARGET_TYPE::COLORCONE) return k + 1;
    return 0;
}

std::vector<int> coneGoalLevels() {
    std::vector<int> out;
    const std::filesystem::path dir = std::filesystem::path(TUSSLE_ASSETS_DIR) / "resources" / "Levels";
    for (int n = 1; n <= 200; ++n) {
        std::ifstream in(dir / (std::to_string(n) + ".json"), std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        tussle::LevelModel m;
        std::string error;
        if (tussle::readLevelText(text.str(), m, error) && coneSlot(m) != 0) out.push_back(n);
    }
    return out;
}

class ConeGoalLevel : public PlayHarness, public ::testing::WithParamInterface<int> {
protected:
    std::string dirName() const override { return "cone-level-" + std::to_string(GetParam()); }
};

TEST_P(ConeGoalLevel, AFirstTapOnAConeMeetsTheConeGoal) {
    const int level = GetParam();
    start(level, "wait-quiet 30\n");
    ASSERT_TRUE(scriptDone(60 * 40)) << app->script()->failure();
    tussle::itemGrid& g = *board();
    const tussle::StageLoader* model = tussle::StageLoader::Get();
    ASSERT_NE(model, nullptr);
    const int slot = coneSlot(*model);
    ASSERT_NE(slot, 0);
    const auto left = [&] { return goals(g)[static_cast<size_t>(slot - 1)]; };
    ASSERT_GT(left(), 0);

    // The tap goes to a cone beside another special piece when there is one
    // (a tap on either would merge them), else to the first cone.
    tussle::Item* cone = nullptr;
    bool besideSpecial = false;
    int cones = 0;
    for (tussle::Item* p : g.GetListItems()) {
        if (p == nullptr || p->type != ITEM_TYPE::ITEM_COLORCONE) continue;
        ++cones;
        const tussle::Node* at = p->node.get();
        bool touches = false;
        for (const tussle::Node* n : {at->LeftNeighbor(), at->RightNeighbor(), at->TopNeighbor(), at->BottomNeighbor()})
            touches = touches || (n != nullptr && n->item && n->item->IsBooster());
        if (cone == nullptr || (touches && !besideSpecial)) {
            cone = p;
            besideSpecial = touches;
        }
    }
    ASSERT_NE(cone, nullptr) << "level " << level << " places no cone";
    EXPECT_GE(cones, left()) << "level " << level << ": fewer cones than the goal wants";
    ASSERT_TRUE(g.TapAt(cone->transform().position()));
    ASSERT_TRUE(runUntil([&] { return left() == 0; }, 60 * 20))
        << "level " << level << ": the cone goal still wants " << left() << "\n"
        << boardText(g);
    ASSERT_TRUE(runUntil([&] { return g.GameOver || tussle::boardQuiet(); }, 60 * 40)) << tussle::boardBusyText();
}

INSTANTIATE_TEST_SUITE_P(Shipped, ConeGoalLevel, ::testing::ValuesIn(coneGoalLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
