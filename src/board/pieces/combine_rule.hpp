#pragma once
// The rule of a combination of touching special pieces: how the kinds of the
// merged group are counted, reduced (two mini bombs are a bomb, two bombs a
// med bomb, ...) and which combined blast the reduced counts give.
namespace tussle {

struct CombineCounts {
    int minibombCount = 0;
    int bombCount = 0;
    int rowrocketCount = 0;
    int colrocketCount = 0;
    int rotorCount = 0;
    int crossCount = 0;
    int hunterCount = 0;
    int tntCount = 0;  // med bombs
    int bigbombCount = 0;
};

// The reduction, in its fixed order.
void ReduceCombineCounts(CombineCounts& c);

// The combined blasts, in priority order; NoBlast when nothing fits.
enum class CombineResult : int {
    TwoHunters = 1,
    HunterRotor,
    HunterBigBomb,
    HunterTnt,
    HunterCross,
    HunterRowColumn,
    HunterBomb,
    HunterMiniBomb,
    TwoBigBombs,
    BigBombRotor,
    BigBombTnt,
    BigBombCross,
    BigBombRowColumn,
    BigBombBomb,
    BigBombMiniBomb,
    BigBomb,
    TntRotor,
    TntCross,
    TntRowColumn,
    Tnt,
    TwoCrosses,
    CrossRotor,
    CrossRowColumn,
    CrossBomb,
    CrossMiniBomb,
    RotorRow,
    RotorColumn,
    RotorBomb,
    RotorMiniBomb,
    RotorRotor,
    RowColumnBomb,
    RowColumnMiniBomb,
    RowColumn,
    Bomb,
    NoBlast,
};

// The first row whose condition holds for the (reduced) counts.
CombineResult CombineResultOf(const CombineCounts& c);

}  // namespace tussle
