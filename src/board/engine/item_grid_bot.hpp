#pragma once
// The level bot's choice of tap: a stronger player than "the largest group",
// used by the play script's `botplay` to find out how winnable a level is.
// It weighs every tap the board offers now by the board's own rules (the
// groups the board would blast, the goals still owed, the friend's colour,
// the obstacles beside a group, the special a group leaves, specials that
// combine) and takes the best. It never uses a booster or a continue.
#include <cstddef>
#include <string>
#include <vector>

namespace tussle {

class Item;
class itemGrid;

struct BotTap {
    const Item* piece = nullptr;  // the piece to tap; none when nothing can be tapped
    double score = 0;
    std::string what;  // for the log: "a group of 6", "a special piece", "two specials"
};

BotTap ChooseBotTap(const itemGrid& grid);

// Every tap the board offers now, best first by the same rating (ties keep
// the board's order, so the first is ChooseBotTap's); at most `limit`.
std::vector<BotTap> RankBotTaps(const itemGrid& grid, size_t limit);

// The look-ahead: each of the best few taps is played out on a copy of the
// game (see item_grid_script.cpp) until the board is quiet again or the level
// has ended, and the state it reached is rated here; the tap whose state
// rates highest is taken. BotStart holds what the ratings are measured
// against: the goals, the bad friend health and the friend health when the
// bot began.
struct BotStart {
    int goals[4] = {0, 0, 0, 0};
    float badHealth = 0;
    float health = 0;
};
BotStart BotStartOf(const itemGrid& grid);
// Higher is better: a won level above everything, a lost one below; else the
// share of the goals done (the bad friend's health among them), the friend
// health left, the friend's charge toward its attack, the specials on the
// board ready to fire, and the best next tap's rating to break ties.
double RateBotOutcome(const itemGrid& grid, const BotStart& start);

}  // namespace tussle
