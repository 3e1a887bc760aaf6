#include "board/pieces/level_validator.hpp"

#include "board/pieces/stage_loader.hpp"

namespace tussle {

namespace {

// The kinds a tap merges into a combination when they touch on a side.
bool specialKind(ITEM_TYPE t) {
    const int v = toInt(t);
    return (v >= 2 && v <= 6) || (v >= 8 && v <= 16) || t == ITEM_TYPE::ITEM_ROTOR;
}

// Colour cones never enter the board, so a cone goal needs every cone the
// level places. A cone that starts beside another special piece goes into
// the combination of the first tap on either, which counts no cone.
void checkGoalCones(const LevelModel& m, const std::string& prefix, std::vector<std::string>& warnings) {
    const TARGET_TYPE types[4] = {m.target1Type, m.target2Type, m.target3Type, m.target4Type};
    const int amounts[4] = {m.target1Amount, m.target2Amount, m.target3Amount, m.target4Amount};
    bool coneGoal = false;
    for (int k = 0; k < 4; ++k) coneGoal = coneGoal || (types[k] == TARGET_TYPE::COLORCONE && amounts[k] > 0);
    if (!coneGoal) return;
    const auto kindAt = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= m.row || j >= m.column) return ITEM_TYPE::NONE;
        const size_t at = static_cast<size_t>(i * m.column + j);
        return at < m.itemLayerData.size() ? m.itemLayerData[at] : ITEM_TYPE::NONE;
    };
    for (int i = 0; i < m.row; ++i)
        for (int j = 0; j < m.column; ++j) {
            if (kindAt(i, j) != ITEM_TYPE::ITEM_COLORCONE) continue;
            const int sides[4][2] = {{i, j - 1}, {i, j + 1}, {i - 1, j}, {i + 1, j}};
            for (const auto& s : sides) {
                if (!specialKind(kindAt(s[0], s[1]))) continue;
                warnings.push_back(prefix + "the colour cone at row " + std::to_string(i) + ", column " +
                                   std::to_string(j) + " touches a special piece at row " + std::to_string(s[0]) +
                                   ", column " + std::to_string(s[1]) +
                                   ": the first tap on either merges them into a combination, which counts no "
                                   "cone for the COLORCONE goal");
                break;
            }
        }
}

}  // namespace

LevelCheck validateLevelFile(const std::string& text, int levelNumber) {
    const std::string prefix = "level " + std::to_string(levelNumber) + ": ";
    LevelCheck check;
    LevelModel model;
    std::string error;
    std::vector<std::string> warnings;
    if (!readLevelText(text, model, error, &warnings)) {
        check.errors.push_back(prefix + error);
        return check;
    }
    for (auto& w : warnings) check.warnings.push_back(prefix + w);
    checkGoalCones(model, prefix, check.warnings);
    return check;
}

}  // namespace tussle
