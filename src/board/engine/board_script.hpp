#pragma once
// Starting straight in the play scene on a chosen level (`--level N`), and
// the play-script commands of the board:
//
//   tap-cell I J       tap the piece in row I, column J through the pointer
//                      (waits until the board takes taps; fails after 10 s)
//   wait-quiet [S]     wait until the board is quiet: no busy counter or flag
//                      raised and the board ready for a tap (fails after S s, default 20)
//   expect-goal K N    goal counter K (1..5) reads N, else the script fails
//   autoplay [TAPS]    taps the largest group whenever the board is ready, TAPS times (default 1)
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

// Whether the board is quiet (see wait-quiet).
bool boardQuiet();
// What keeps the board from being quiet, for failure messages ("nothing" when quiet).
std::string boardBusyText();

void registerBoardScript();

}  // namespace tussle
