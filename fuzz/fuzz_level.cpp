// Level files: the reader StageLoader uses and the level check of the tools
// must agree, and a file they take must hold a model the board can build
// from: one entry per cell in each layer and every count within its bounds.

#include <string>
#include <vector>

#include "board/pieces/item_types.hpp"
#include "board/pieces/level_validator.hpp"
#include "board/pieces/stage_loader.hpp"
#include "fuzz/json_mutator.hpp"
#include "fuzz/target.hpp"
#include "platform/services/random.hpp"

namespace {

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Runs only on a model the loader accepted. Each rule goes through fuzz::check, which aborts with
// its text, so later lines can lean on the rules already checked above them.
void checkModel(const tussle::LevelModel& m) {
    using fuzz::check;
    check(within(m.column, tussle::kMinBoardSide, tussle::kMaxBoardSide), "width in bounds");
    check(within(m.row, tussle::kMinBoardSide, tussle::kMaxBoardSide), "height in bounds");
    // The product is taken in int and needs the side checks above: two negative sides would
    // otherwise multiply to a believable count. A 7 by 8 board gives 56, which each of the four
    // layers must match.
    const size_t cells = static_cast<size_t>(m.column * m.row);
    check(m.tileLayerData.size() == cells && m.itemLayerData.size() == cells && m.breakableLayerData.size() == cells &&
              m.lockLayerData.size() == cells,
          "one entry per cell in every layer");
    check(within(m.moves, 1, tussle::kMaxLevelMoves), "moves in bounds");
    for (int amount : {m.target1Amount, m.target2Amount, m.target3Amount, m.target4Amount})
        check(within(amount, 0, tussle::kMaxGoalAmount), "goal amounts in bounds");
    for (int score : {m.score_Star_1, m.score_Star_2, m.score_Star_3})
        check(within(score, 0, tussle::kMaxStarScore), "star scores in bounds");
    const int cellCount = static_cast<int>(cells);
    for (int n : {m.maxRockettoys, m.collectibleMaxOnBoard, m.marshmallowMoreThanTarget})
        check(within(n, 0, cellCount), "board counts within the cell count");
    check(m.usingItems.size() == m.usingColors.size() && m.usingItems.size() == m.itemWeight.size(),
          "colour lists of one length");
    check(m.rocketToys.size() == m.rockettoysWeight.size(), "rocket lists of one length");
    for (int w : m.itemWeight) check(within(w, 0, tussle::kMaxSpawnWeight), "weights in bounds");
    for (int w : m.rockettoysWeight) check(within(w, 0, tussle::kMaxSpawnWeight), "weights in bounds");
    for (const std::vector<int>* columns :
         {&m.rocketToysMarkers, &m.collectibleCollectColumnMarkers, &m.collectibleGenerateMarkers})
        for (int c : *columns) check(within(c, 0, m.column - 1), "marker columns on the board");
    // A marker here is one index over the whole board, not a column: a 7 by 8 board allows 0 to
    // 55.
    for (int k : m.collectibleCollectNodeMarkers) check(within(k, 0, cellCount - 1), "marker cells on the board");
    check(m.target5Type == tussle::TARGET_TYPE::BAD_FRIEND, "slot 5 is the bad friend");

    // The draws the refill makes from the model.
    for (int n = 0; n < 4; ++n) {
        // The draws are random, so four rounds sample the lists rather than prove them.
        check(tussle::isColoredPieceType(m.RandomItems()), "a coloured piece is drawn");
        check(within(m.RandomColor(), 1, tussle::kColorCount), "a colour is drawn");
        // Kept in a variable because a second call could draw something else, and both halves of
        // the test must see the same draw.
        const tussle::ITEM_TYPE rocket = m.RandomRockets();
        check(rocket == tussle::ITEM_TYPE::NONE || tussle::isRocketToyType(rocket), "a rocket toy or none");
    }
}

}  // namespace

TUSSLE_FUZZ_JSON_MUTATOR(0)

TUSSLE_FUZZ_TARGET(level) {
    fuzz::setUp();
    // Seeded from the input alone, so that replaying a saved file repeats the draws in checkModel.
    platform::seedRandom(size);
    const std::string text(fuzz::text(data, size));
    tussle::LevelModel model;
    std::string error;
    std::vector<std::string> warnings;
    const bool loads = tussle::readLevelText(text, model, error, &warnings);
    const tussle::LevelCheck check = tussle::validateLevelFile(text, 1);
    // Compared for equality, so the run fails when either side takes what the other refuses.
    fuzz::check(loads == check.loads(), "the level check refuses exactly what the loader refuses");
    fuzz::check(loads || !error.empty(), "a refusal says why");
    if (loads) checkModel(model);
    // size % 13 - 2 runs from -2 to 10, so the second argument also falls below 0 and past 8; size
    // 25 gives 12 - 2 = 10. The cast comes before the subtraction because 0 - 2 would wrap in
    // size_t.
    for (int stage : {0, 1, 57, -7, 2147483647})
        fuzz::check(within(tussle::skinIndex(stage, static_cast<int>(size % 13) - 2, 9), 0, 8),
                    "a skin index in range");
    return 0;
}
