// Every level file the game ships must load, and load clean: a warning there
// (a goal nobody can complete, a tile name that reads as empty) is a fault
// in the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/pieces/level_validator.hpp"

namespace {

TEST(ShippedLevels, EveryLevelFileLoadsClean) {
    const std::filesystem::path dir = std::filesystem::path(TUSSLE_ASSETS_DIR) / "resources" / "Levels";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no level files yet";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        // The loader finds levels by number only.
        const bool digits = !stem.empty() && stem.size() <= 9 &&
                            std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
        ASSERT_TRUE(digits) << entry.path() << " is not named by a level number";
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const tussle::LevelCheck check = tussle::validateLevelFile(text.str(), std::stoi(stem));
        for (const auto& e : check.errors) ADD_FAILURE() << e;
        for (const auto& w : check.warnings) ADD_FAILURE() << w;
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no level files yet";
}

}  // namespace
