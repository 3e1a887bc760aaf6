#pragma once
// Starting straight in the play scene on a chosen level (`--level N`), and
// the play-script commands of the board:
//
//   tap-cell I J       tap the piece in row I, column J through the pointer
//                      (waits until the board takes taps; fails after 10 s)
//   wait-quiet [S]     wait until the board is quiet: no busy counter or flag
//                      raised, the board ready for a tap and refilled where
//                      pieces can fall (fails after S s, default 20)
//   expect-goal K N    goal counter K (1..5) reads N, else the script fails
//   autoplay [TAPS]    taps the largest group whenever the board is ready, TAPS times (default 1);
//                      with no colour group it taps a special piece (one that combines first);
//                      a board with nothing to tap gets 600 frames to recover, then that one tap
//                      is given up and the next one goes on; once the level has ended it taps no more
//   botplay [TAPS] [lookahead K]
//                      as autoplay, with the level bot's choice of tap (see item_grid_bot.hpp);
//                      with a look-ahead of K (2..32) in a headless run, each of the K best-rated
//                      taps is played out on a forked copy of the game first (platform/services/
//                      forked_copy.hpp) and the best outcome's tap is taken; once the level has
//                      ended it logs "bot: the level was won|lost after T taps, friend health H,
//                      goals left A/B/C/D, bad friend health X"
//   expect-result R    the level has ended, won or lost (R), else the script fails
//   expect-saved F K N the saved file F of the data folder (gamedata.dat, friendsdata.dat) holds N
//                      under key K, else the script fails
//
// wait-quiet on a level that has ended waits until its result is shown.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

// Loads level `level` once the start-up scene has made the level loader, then
// changes to "Play" one frame later. A level that does not load ends the run
// with exit code 2. Lives on a persistent object and removes it when done.
class LevelStarter : public platform::Component {
public:
    int level = 0;
    void update() override;

private:
    int step_ = 0;
};

class itemGrid;

// Whether a decided level's result is shown (a result popup open, the result saved).
bool levelEndSettled();
// Whether the board is quiet (see wait-quiet): nothing busy, ready for a
// tap, and no empty cell still awaiting a falling piece.
bool boardQuiet();
// Whether the empty cell (r, c) can still be reached by a falling piece: it
// is the top cell of its column (new pieces come in there), or the nearest
// cell above it (past pass-through cells) holds a movable piece or awaits
// one itself, or a movable piece beside it in the row above can slide down.
// Cells below a row of caged or fixed pieces stay empty until those break.
bool cellAwaitsPiece(const itemGrid& g, int r, int c);
// What keeps the board from being quiet, for failure messages ("nothing" when quiet).
std::string boardBusyText();

void registerBoardScript();

}  // namespace tussle
