#include "board/pieces/level_validator.hpp"

#include "board/pieces/stage_loader.hpp"

namespace tussle {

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
    return check;
}

}  // namespace tussle
