#pragma once
// Checks a level file by the loader's own rules, for tools that write level
// files and for the test over the shipped levels.

#include <string>
#include <vector>

namespace tussle {

struct LevelCheck {
    // Faults that make StageLoader refuse the file.
    std::vector<std::string> errors;
    // Valid but almost surely a mistake (e.g. a SCORE goal above 0, which no
    // play can complete; unknown tile names or goal codes, read as empty; a
    // goal cone placed where a combination would swallow it).
    std::vector<std::string> warnings;

    bool loads() const { return errors.empty(); }
    bool clean() const { return errors.empty() && warnings.empty(); }
};

// Every message starts with "level <levelNumber>: ". A file that does not
// load reports its first fault only.
LevelCheck validateLevelFile(const std::string& text, int levelNumber);

}  // namespace tussle
