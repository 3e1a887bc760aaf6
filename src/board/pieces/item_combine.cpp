// Combinations of touching special pieces: the count reduction and the
// choice of the combined blast. The routine that merges the pieces and fires
// the blast runs on the board (item_grid_combos.cpp).
#include "board/engine/item_grid.hpp"
#include "board/pieces/combine_rule.hpp"
#include "board/pieces/item.hpp"

namespace tussle {

// Merges smaller bombs into larger ones in place, in an order that lets one step feed the next:
// two minis and a bomb become two bombs, then one TNT. Afterwards minis, bombs and TNTs are each
// at most 1.
void ReduceCombineCounts(CombineCounts& c) {
    int& mb = c.minibombCount;
    int& b = c.bombCount;
    int& m = c.tntCount;
    int& g = c.bigbombCount;
    // The whole group is used up, not just a pair: three minis also give a single bomb.
    if (mb >= 2) {
        b += 1;
        mb = 0;
    }
    if (b >= 2) {
        m += 1;
        b = 0;
    }
    // A big bomb swallows a TNT and a bomb, each adding one. One big bomb with one TNT ends as two
    // big bombs.
    if (g >= 1) {
        if (m >= 1) {
            g += 1;
            m = 0;
        }
        if (b >= 1) {
            g += 1;
            b = 0;
        }
    }
    if (mb >= 1 && g >= 1) {
        g += 1;
        mb = 0;
    }
    if (m >= 2) {
        g += 1;
        m = 0;
    } else if (m == 1 && b >= 1) {
        g += 1;
        m = 0;
        b = 0;
    }
    // Handles a mini that found no big bomb above: with a TNT it makes a big bomb, with a bomb a
    // TNT.
    if (mb >= 1) {
        if (m >= 1) {
            g += 1;
            m = 0;
            mb = 0;
        } else if (b >= 1) {
            m += 1;
            mb = 0;
            b = 0;
        }
    }
}

// The first match wins, so the order of the tests is the ranking: moving a line changes which
// blast a mixed group gets.
CombineResult CombineResultOf(const CombineCounts& c) {
    using R = CombineResult;
    const int h = c.hunterCount, r = c.rotorCount, x = c.crossCount, row = c.rowrocketCount, col = c.colrocketCount,
              b = c.bombCount, mb = c.minibombCount, m = c.tntCount, g = c.bigbombCount;
    const bool line = row >= 1 || col >= 1;
    if (h >= 2) return R::TwoHunters;
    // A lone hunter matches nothing here or below and ends as NoBlast.
    if (h == 1) {
        if (r >= 1) return R::HunterRotor;
        if (g >= 1) return R::HunterBigBomb;
        if (m >= 1) return R::HunterTnt;
        if (x >= 1) return R::HunterCross;
        if (line) return R::HunterRowColumn;
        if (b >= 1) return R::HunterBomb;
        if (mb >= 1) return R::HunterMiniBomb;
    }
    if (h == 0) {
        if (g >= 2) return R::TwoBigBombs;
        if (g == 1) {
            if (r >= 1) return R::BigBombRotor;
            if (m >= 1) return R::BigBombTnt;
            if (x >= 1) return R::BigBombCross;
            if (line) return R::BigBombRowColumn;
            if (b >= 1) return R::BigBombBomb;
            if (mb >= 1) return R::BigBombMiniBomb;
            return R::BigBomb;
        }
    }
    if (g == 0 && m >= 1) {
        if (r >= 1) return R::TntRotor;
        if (x >= 1) return R::TntCross;
        if (line) return R::TntRowColumn;
        if (m == 1) return R::Tnt;
    }
    if (m == 0) {
        if (x >= 2) return R::TwoCrosses;
        if (x == 1) {
            if (r >= 1) return R::CrossRotor;
            if (line) return R::CrossRowColumn;
            if (b >= 1) return R::CrossBomb;
            if (mb >= 1) return R::CrossMiniBomb;
        }
    }
    if (x == 0 && r >= 1) {
        if (row >= 1) return R::RotorRow;
        if (col >= 1) return R::RotorColumn;
        if (b >= 1) return R::RotorBomb;
        if (mb >= 1) return R::RotorMiniBomb;
        if (r >= 2) return R::RotorRotor;
    }
    if (line && b >= 1) return R::RowColumnBomb;
    if (line && mb >= 1) return R::RowColumnMiniBomb;
    // One rocket alone is no combination; it takes two, of either kind.
    if (row >= 2 || col >= 2 || (row >= 1 && col == 1)) return R::RowColumn;
    // Two minis end up here, reduced to one bomb.
    if (b == 1) return R::Bomb;
    return R::NoBlast;
}

void Item::CompleteChangeToBig() {
    // Comes before StartTurn so that destroyingItems already includes this piece when the turn
    // starts, unless a cage took the hit.
    Destroy(false);
    if (itemGrid* g = grid()) g->StartTurn();
}

}  // namespace tussle
