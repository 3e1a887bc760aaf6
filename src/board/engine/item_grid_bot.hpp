#pragma once
// The level bot's choice of tap: a stronger player than "the largest group",
// used by the play script's `botplay` to find out how winnable a level is.
// It weighs every tap the board offers now by the board's own rules (the
// groups the board would blast, the goals still owed, the friend's colour,
// the obstacles beside a group, the special a group leaves, specials that
// combine) and takes the best. It never uses a booster or a continue.
#include <string>

namespace tussle {

class Item;
class itemGrid;

struct BotTap {
    const Item* piece = nullptr;  // the piece to tap; none when nothing can be tapped
    double score = 0;
    std::string what;  // for the log: "a group of 6", "a special piece", "two specials"
};

BotTap ChooseBotTap(const itemGrid& grid);

}  // namespace tussle
