#!/usr/bin/env python3
"""Writes the shipped levels: assets/resources/Levels/1.json .. 200.json.

Run it from the repository root (Python 3, standard library only):

    python3 tools/make_levels.py            # writes the 200 files
    python3 tools/make_levels.py --check    # writes nothing; exits 1 naming each file that would change

Every run overwrites the 200 files and writes the same bytes: each level's
random choices come from its own random.Random(SEED * 1000 + level), and
nothing reads the clock, the environment or the old files. Then check them:

    cmake --build --preset debug && ./build/debug/tussle_tests --gtest_filter='ShippedLevels*'

The files follow docs/level-format.md.

How a level is made
-------------------
One Recipe per level says what the level is; build_level() turns it into the
file. Recipes come from two places:

  HAND_RECIPES        written out below: the scripted tutorials (levels 1-7,
                      whose tapped groups must sit on fixed cells) and every
                      level that introduces a mechanic (see INTRO).
  generated_recipe()  every other level, drawn from that level's seeded
                      random stream: a difficulty (rising trend plus a
                      saw-tooth: a harder level every fifth one, an easier one
                      after it), the colours in play, the mechanics (only
                      ones introduced before), the board shape, the obstacle
                      counts, the goals and the moves that fit them.

Recipe fields:

  level       level number 1..200
  shape       board outline, a key of SHAPES: rect, corners, twin, diamond,
              frame, hourglass, gaps, plus, cup, arch, pillars
  width       columns, 7..9 (more would shrink the pieces on a phone held
              upright)
  height      rows, 7..11
  colours     colours in play, 1..6 = blue, green, orange, purple, red, yellow
  moves       the move budget
  goals       up to four Goal(kind, amount, extra), slot order; kind is a key
              of GOAL_CODES, extra the colour of an ITEM goal or the number of
              a COLLECTIBLE goal. Obstacle goals equal what is placed
              (waffles and toy mines count one per layer).
  obstacles   mechanic -> Obstacle(count, layers, colours): what is placed on
              the board. Mechanics: breakable, waffle, toymine, lego, cage,
              cone, line (column/row rockets), bomb, cross, rockettoy,
              collectible (see MECHANIC_GOAL).
  rocket_max  most rocket toys on the board at once (rocket-toy levels)
  collectible (number, most on the board at once) for collectible levels
  tutorial    (cells, colour) for levels 1-7: that group of one colour on
              exactly those cells; the rest of the board is fixed too, in
              groups of at most three, none touching the group in its colour
  label       the goal line of the level ("target_lbl")
  difficulty  0..1, informative only (moves and counts are already in)

Tuning: the share of the drawn goal amounts a level asks for, whether it
gets breakables (and with them the mildest bad friend) or a big open board,
the colours its board starts with ("colours", e.g. [3, 5, 6]: the balancer
brings all six colours in as pieces refill, so the level's colours shape
the first board only, but a first board without the first friend's colour,
orange, leaves the friend uncharged for many taps), which drawn mechanics
it leaves out ("drop", e.g. ["cage"]: cages and
waffles spread onto their neighbours on every turn that breaks none, so
on a hard level their goal can grow faster than the bot clears it; the
dropped mechanic's sizes are still drawn, so the rest of the level stays as
it was), and its star scores come from tools/level_tuning.json, which
tools/tune_levels.py writes from the level bot's plays (see "Tuning from
play" below and docs/levels.md); a level missing from it keeps the formula's
numbers. The moves stay the formula's: in play the friend's health comes from
its power rank, and a level's moves are never used up.

"doll" (the bad friend figure of the level) is not a recipe field: it runs
0..9 in blocks of ten levels (levels 1-10 give 0, 11-20 give 1, ...,
91-100 give 9, 101-110 give 0 again); see doll_of().
"""

import argparse
import json
import math
import os
import random
import sys
from dataclasses import dataclass, field, replace
from typing import Dict, List, Optional, Tuple

SEED = 2024
LEVEL_COUNT = 200
OUT_DIR = os.path.join("assets", "resources", "Levels")

COLOUR_NAMES = ["blue", "green", "orange", "purple", "red", "yellow"]  # colours 1..6

GOAL_CODES = {
    "SCORE": 1, "ITEM": 2, "BREAKABLE": 3, "WAFFLE": 4, "COLLECTIBLE": 5,
    "COLUMN_ROW_BREAKER": 6, "BOMB_BREAKER": 7, "X_BREAKER": 8, "LOCK": 9,
    "COLORCONE": 10, "ROCKET": 11, "TOYMINE": 12, "ROCK_CANDY": 13,
}

# The goal each mechanic brings.
MECHANIC_GOAL = {
    "breakable": "BREAKABLE",
    "waffle": "WAFFLE",
    "toymine": "TOYMINE",
    "lego": "ROCK_CANDY",
    "cage": "LOCK",
    "cone": "COLORCONE",
    "line": "COLUMN_ROW_BREAKER",
    "bomb": "BOMB_BREAKER",
    "cross": "X_BREAKER",
    "rockettoy": "ROCKET",
    "collectible": "COLLECTIBLE",
}

# The level that first shows each mechanic (a hand-written recipe). Waffles,
# toy mines, rocket toys, lego boxes and cages come with the board tutorial
# of their level, so none of them may show up earlier.
INTRO = {
    "breakable": 10,
    "line": 13,
    "waffle": 15,
    "toymine": 18,
    "bomb": 21,
    "cone": 24,
    "rockettoy": 27,
    "lego": 29,
    "cross": 32,
    "collectible": 35,
    "cage": 40,
}

# The level that first uses each board shape (all generated levels).
SHAPE_INTRO = {
    "rect": 1, "corners": 8, "twin": 12, "diamond": 16, "frame": 20,
    "hourglass": 23, "gaps": 26, "plus": 31, "cup": 37, "arch": 44, "pillars": 50,
}

LABELS = {
    "ITEM": "Collect the coloured balls!",
    "BREAKABLE": "Smash all the breakables!",
    "WAFFLE": "Clear the bubbles under the balls!",
    "COLLECTIBLE": "Bring the toys down to the boxes!",
    "COLUMN_ROW_BREAKER": "Fire the rockets!",
    "BOMB_BREAKER": "Set off the bombs!",
    "X_BREAKER": "Fire the X breakers!",
    "LOCK": "Free the locked balls!",
    "COLORCONE": "Use the colour cones!",
    "ROCKET": "Collect the rocket toys!",
    "TOYMINE": "Clear the toy mines!",
    "ROCK_CANDY": "Break the lego boxes!",
}


@dataclass(frozen=True)
class Goal:
    kind: str
    amount: int
    extra: int = 0  # ITEM: colour 1..6; COLLECTIBLE: number 1..20


@dataclass(frozen=True)
class Obstacle:
    count: int                      # cells (pieces) placed
    layers: int = 1                 # waffle and toy-mine layers per cell
    colours: Tuple[int, ...] = ()   # lego boxes and rocket toys: their colours


@dataclass
class Recipe:
    level: int
    shape: str
    width: int
    height: int
    colours: Tuple[int, ...]
    moves: int
    goals: List[Goal]
    obstacles: Dict[str, Obstacle] = field(default_factory=dict)
    rocket_max: int = 0
    collectible: Optional[Tuple[int, int]] = None
    tutorial: Optional[Tuple[Tuple[int, ...], int]] = None
    label: str = ""
    difficulty: float = 0.0


# ---------------------------------------------------------------------------
# Board outlines. A grid of rows of "X" (a cell that holds a piece), "P"
# (pass-through: no piece, pieces fall through) and "." (a hole). Every shape
# is mirror-symmetric left to right.
# ---------------------------------------------------------------------------

def _grid(w, h, playable):
    return [["X" if playable(i, j) else "." for j in range(w)] for i in range(h)]


def shape_rect(w, h, rng):
    return _grid(w, h, lambda i, j: True)


def shape_corners(w, h, rng):
    k = 1 if min(w, h) < 9 else rng.choice([1, 2])
    return _grid(w, h, lambda i, j: min(j, w - 1 - j) + min(i, h - 1 - i) >= k)


def shape_twin(w, h, rng):
    # Two towers with one (odd widths) or two (even widths) empty columns between them.
    mid = {(w - 1) // 2, w // 2}
    cut = rng.random() < 0.5
    return _grid(w, h, lambda i, j: j not in mid and not (cut and i == 0 and j in (0, w - 1)))


def shape_diamond(w, h, rng):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    a, b = cx + 0.75, cy + 0.75
    t = rng.choice([1.2, 1.3])
    return _grid(w, h, lambda i, j: abs(j - cx) / a + abs(i - cy) / b <= t)


def shape_frame(w, h, rng):
    # A ring two cells thick; the middle is pass-through, so pieces drop
    # through the opening into the bottom of the ring.
    t = 2
    g = _grid(w, h, lambda i, j: True)
    for i in range(t, h - t):
        for j in range(t, w - t):
            g[i][j] = "P"
    return g


def shape_hourglass(w, h, rng):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    waist = rng.choice([1, 1.5]) if w % 2 == 0 else rng.choice([1, 2])
    widest = cx

    def playable(i, j):
        t = abs(i - cy) / cy
        half = waist + math.floor((widest - waist) * t + 0.5)
        return abs(j - cx) <= half + 0.01

    return _grid(w, h, playable)


def shape_gaps(w, h, rng):
    # Every other column has a gap in the middle rows: a hole, or a
    # pass-through stretch the pieces fall through.
    length = rng.choice([2, 3])
    top = (h - length) // 2
    mark = rng.choice([".", "P"])
    g = _grid(w, h, lambda i, j: True)
    for j in range(w):
        if min(j, w - 1 - j) % 2 == 1:
            for i in range(top, top + length):
                g[i][j] = mark
    return g


def shape_plus(w, h, rng):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    a = (w - 1) // 2 - 2 + (0.5 if w % 2 == 0 else 0)
    b = max(1, (h - 1) // 2 - 2) + (0.5 if h % 2 == 0 else 0)
    return _grid(w, h, lambda i, j: abs(j - cx) <= a + 0.01 or abs(i - cy) <= b + 0.01)


def shape_cup(w, h, rng):
    # An opening in the top middle: new pieces come in through it.
    cx = (w - 1) / 2
    depth = rng.choice([2, 3])
    half = (w - 5) / 2
    return _grid(w, h, lambda i, j: not (i < depth and abs(j - cx) <= half + 0.01))


def shape_arch(w, h, rng):
    cx = (w - 1) / 2
    depth = rng.choice([2, 3])
    half = 1 if w % 2 else 0.5
    return _grid(w, h, lambda i, j: not (i >= h - depth and abs(j - cx) <= half + 0.01))


def shape_pillars(w, h, rng):
    # A few holes, mirrored left to right, inside the board.
    g = _grid(w, h, lambda i, j: True)
    pairs = rng.choice([2, 3, 4])
    spots = [(i, j) for i in range(2, h - 1) for j in range(1, (w + 1) // 2)]
    rng.shuffle(spots)
    taken = 0
    for i, j in spots:
        if taken == pairs:
            break
        # keep holes apart so that no piece is walled in
        if any(g[a][b] == "." for a in range(i - 1, i + 2) for b in range(j - 1, j + 2)
               if 0 <= a < h and 0 <= b < w):
            continue
        g[i][j] = "."
        g[i][w - 1 - j] = "."
        taken += 1
    return g


SHAPES = {
    "rect": shape_rect, "corners": shape_corners, "twin": shape_twin,
    "diamond": shape_diamond, "frame": shape_frame, "hourglass": shape_hourglass,
    "gaps": shape_gaps, "plus": shape_plus, "cup": shape_cup, "arch": shape_arch,
    "pillars": shape_pillars,
}


def supplied_cells(grid, blocked=frozenset()):
    """The cells that the refill can reach, in the board's own fill rules:
    a cell gets new pieces from above the board when every cell above it in
    its column lets pieces through (no hole, no piece that cannot move), and
    otherwise takes a piece that falls or slides in from the cell above or
    from the upper left or upper right, as long as that cell is supplied."""
    h, w = len(grid), len(grid[0])

    def passable(i, j):
        return grid[i][j] != "." and (i, j) not in blocked

    got = set()
    for j in range(w):
        clear = True
        for i in range(h):
            if clear and grid[i][j] != ".":
                got.add((i, j))
            if not passable(i, j):
                clear = False
    for i in range(1, h):
        for j in range(w):
            if grid[i][j] == "." or (i, j) in got:
                continue
            for dj in (0, -1, 1):
                a, b = i - 1, j + dj
                if 0 <= b < w and passable(a, b) and (a, b) in got:
                    got.add((i, j))
                    break
    return got


def unsupplied(grid, blocked=frozenset()):
    got = supplied_cells(grid, blocked)
    return [(i, j) for i in range(len(grid)) for j in range(len(grid[0]))
            if grid[i][j] == "X" and (i, j) not in blocked and (i, j) not in got]


def outline(shape, w, h, level):
    """The board of a recipe. Holes above the top cell of a column become
    pass-through, so every column fills from the top; a cell that still
    cannot be refilled gets its nearest hole above turned pass-through."""
    rng = random.Random(SEED * 1000 + level + 500000)
    g = SHAPES[shape](w, h, rng)
    for j in range(w):
        tops = [i for i in range(h) if g[i][j] == "X"]
        if not tops:
            continue
        for i in range(tops[0]):
            if g[i][j] == ".":
                g[i][j] = "P"
    while True:
        cut_off = unsupplied(g)
        if not cut_off:
            return g
        i, j = cut_off[0]
        above = [a for a in range(i) if g[a][j] == "."]
        if not above:
            raise ValueError("level %d: cell (%d,%d) cannot be refilled" % (level, i, j))
        g[above[-1]][j] = "P"


def playable_count(grid):
    return sum(row.count("X") for row in grid)


def collect_columns(grid):
    """Columns a collectible can fall straight down: the top cell holds a
    piece and nothing but pieces and pass-through cells lie below it, down
    to its resting cell. Returns (column, resting cell (row, column)).

    A column with a hole beside its path is left out when a cell lies under
    that hole: that cell is refilled only by pieces sliding in from the upper
    left or right, so a collectible could slide off its column into it and
    come to rest where nothing collects it, and the level could not be won."""
    h, w = len(grid), len(grid[0])
    out = []
    for j in range(w):
        if grid[0][j] != "X":
            continue
        i = 0
        while i + 1 < h and grid[i + 1][j] != ".":
            i += 1
        while grid[i][j] != "X":
            i -= 1
        if any(grid[a][b] == "." and grid[a + 1][b] != "."
               for a in range(i) for b in (j - 1, j + 1) if 0 <= b < w):
            continue
        out.append((j, (i, j)))
    return out


def bottom_columns(grid):
    """Columns whose bottom-row cell holds a piece (where rocket toys appear)."""
    h = len(grid)
    return [j for j in range(len(grid[0])) if grid[h - 1][j] == "X"]


# ---------------------------------------------------------------------------
# Goals, moves and stars
# ---------------------------------------------------------------------------

COLOUR_FACTOR = {3: 0.85, 4: 1.0, 5: 1.15, 6: 1.3}  # more colours: smaller groups


def goal_effort(goal, recipe):
    """Rough number of taps a goal needs on its own. A tap blasts about
    three pieces of one colour; a blast next to an obstacle usually hits one
    or two of them."""
    cf = COLOUR_FACTOR[len(recipe.colours)]
    k, a = goal.kind, goal.amount
    if k == "ITEM":
        return a / 3 * cf
    if k == "BREAKABLE":
        return a / 1.6
    if k in ("WAFFLE", "TOYMINE"):
        return a / 1.8
    if k == "LOCK":
        return a / 1.4 * cf
    if k == "ROCK_CANDY":
        return a / 1.2 * cf
    if k == "COLORCONE":
        return a * 1.0
    if k in ("COLUMN_ROW_BREAKER", "BOMB_BREAKER", "X_BREAKER"):
        return a * 1.2
    if k == "ROCKET":
        placed = recipe.obstacles["rockettoy"].count if "rockettoy" in recipe.obstacles else 0
        return placed * 1.2 + max(0, a - placed) * 2.5 * cf
    if k == "COLLECTIBLE":
        return a * (recipe.height / 2.2 + 1)
    raise ValueError(k)


def total_effort(recipe):
    """Taps for all goals: the taps that collect coloured pieces also hit
    obstacles, so the two kinds of goals overlap for half of the smaller."""
    items = 0.85 * sum(goal_effort(g, recipe) for g in recipe.goals if g.kind == "ITEM")
    others = sorted((goal_effort(g, recipe) for g in recipe.goals if g.kind != "ITEM"), reverse=True)
    obst = others[0] + 0.6 * sum(others[1:]) if others else 0.0
    return max(items, obst) + 0.5 * min(items, obst)


def slack(difficulty):
    """Moves per needed tap: generous on easy levels, tight on hard ones."""
    return 2.1 - 0.9 * difficulty


def moves_for(recipe):
    return max(12, min(50, math.ceil(total_effort(recipe) * slack(recipe.difficulty)) + 2))


def round50(x):
    return int(50 * round(x / 50))


def formula_star_scores(recipe):
    # A blasted piece scores 20 on a tap and 60 in a cascade: about 25 a
    # piece, three pieces a tap. Only for a level the bot has not played yet.
    s1 = max(600, round50(total_effort(recipe) * 3 * 25))
    return s1, round50(s1 * 1.7), round50(s1 * 2.5)


def star_scores(recipe):
    tuned = TUNING.get(recipe.level, {}).get("stars")
    return tuple(tuned) if tuned else formula_star_scores(recipe)


# ---------------------------------------------------------------------------
# Tuning from play: tools/level_tuning.json (written by tools/tune_levels.py)
# ---------------------------------------------------------------------------
#
# The formula above guesses how hard a level plays; the level bot
# (tools/level_bot.py) measures it. tools/tune_levels.py plays every level
# with the bot and keeps, per level, the goal share ("goals": the part of the
# drawn obstacle counts and goal amounts it asks for) at which the bot wins
# about as often as target_win_rate() asks, and the star scores read off the
# bot's winning scores (see tune_levels.py for the rules). A level the bot
# still lost with its goals cut down got "breakables" (its obstacle kinds pick
# its bad friend, breakables first: the mildest) and then "big_board" (a 9-wide,
# 10-11 tall board of an open shape); a level whose cages or waffles spread
# faster than the bot breaks them, even at the least count, leaves them out
# ("drop", set by hand). This file only reads that table.

# Episodes on the map (the game's episode table), first and last level.
EPISODES = [(1, 10), (11, 25), (26, 45), (46, 70), (71, 100), (101, 130), (131, 165), (166, 200)]

# The win rate a level aims at: it falls from the start of its episode to the
# end (each episode starts a little lower and ends a little lower than the
# one before), with the saw-tooth on top: every fifth level is a hard one and
# the one after it a breather. The lowest aim stays well above a 30 % floor,
# so that no level falls under it on an unlucky set of seeds.
TARGET_SAW = {1: 0.08, 2: 0.03, 3: 0.0, 4: -0.02, 5: -0.08, 6: 0.08, 7: 0.02, 8: -0.02, 9: -0.05, 0: -0.10}


def episode_of(level):
    return next(k for k, (a, b) in enumerate(EPISODES) if a <= level <= b)


def target_win_rate(level):
    if level <= 7:
        return 1.0  # the tutorials: a lesson, not a test
    k = episode_of(level)
    a, b = EPISODES[k]
    if k == 0:
        return 0.95 - 0.1 * (level - 8) / 2
    t = (level - a) / (b - a)
    n = len(EPISODES) - 1
    start = 0.90 - 0.10 * (k - 1) / (n - 1)
    end = 0.60 - 0.12 * (k - 1) / (n - 1)
    return round(max(0.42, min(0.95, start + (end - start) * t + TARGET_SAW[level % 10])), 3)


def load_tuning():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_tuning.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return {int(k): v for k, v in data.get("levels", {}).items()}


TUNING = load_tuning()


def goal_scale(level):
    """The tuned share of the drawn goal amounts a generated level keeps."""
    return TUNING.get(level, {}).get("goals", 1.0)



def doll_of(level):
    """The bad friend figure of a level: 0..9, one number per block of ten
    levels, starting over after level 100."""
    return ((level - 1) // 10) % 10


# ---------------------------------------------------------------------------
# Hand-written recipes: the tutorials and the levels that bring a mechanic.
# ---------------------------------------------------------------------------

def G(kind, amount, extra=0):
    return Goal(kind, amount, extra)


def _hand():
    r = {}
    # Scripted tutorials. The groups are the cells the tutorial lifts and
    # points at (row-major cell index on a 9-column board).
    r[1] = Recipe(1, "rect", 9, 9, (1, 2, 5, 6), 22, [G("ITEM", 10, 1), G("ITEM", 10, 6)],
                  tutorial=((39, 40), 1))
    r[2] = Recipe(2, "rect", 9, 9, (1, 2, 3, 5), 22, [G("ITEM", 15, 5), G("ITEM", 15, 2)],
                  tutorial=((31, 39, 40, 48, 49), 5))
    r[3] = Recipe(3, "rect", 9, 9, (1, 2, 4, 6), 22, [G("ITEM", 20, 2), G("ITEM", 15, 4)],
                  tutorial=((30, 31, 39, 40, 48, 49, 50), 2))
    r[4] = Recipe(4, "rect", 9, 9, (1, 3, 5, 6), 24, [G("ITEM", 20, 6), G("ITEM", 20, 3)],
                  tutorial=((30, 31, 32, 38, 39, 40, 41, 42), 6))
    r[5] = Recipe(5, "rect", 9, 10, (1, 2, 4, 5), 24, [G("ITEM", 20, 4), G("ITEM", 20, 1)],
                  tutorial=((30, 31, 32, 39, 40, 41, 48, 49, 50), 4))
    r[6] = Recipe(6, "rect", 9, 10, (1, 3, 5, 6), 25, [G("ITEM", 25, 3), G("ITEM", 20, 5)],
                  tutorial=((29, 30, 31, 32, 33, 38, 39, 40, 41, 42), 3))
    # Level 7 turns the pieces of cells 40 and 41 into a colour hunter and a rotor.
    r[7] = Recipe(7, "rect", 9, 10, (1, 2, 5, 6), 25, [G("ITEM", 20, 5), G("ITEM", 20, 2)],
                  tutorial=((40, 41), 1))
    # One new mechanic every few levels, each on an easy board of its own.
    r[10] = Recipe(10, "rect", 9, 9, (1, 2, 3, 5), 20, [G("BREAKABLE", 9), G("ITEM", 15, 3)],
                   obstacles={"breakable": Obstacle(9)})
    r[13] = Recipe(13, "corners", 9, 10, (1, 2, 4, 6), 20, [G("COLUMN_ROW_BREAKER", 2), G("ITEM", 20, 1)],
                   obstacles={"line": Obstacle(2)})
    r[15] = Recipe(15, "rect", 9, 9, (1, 2, 3, 6), 22, [G("WAFFLE", 12), G("ITEM", 15, 2)],
                   obstacles={"waffle": Obstacle(12)})
    r[18] = Recipe(18, "corners", 9, 9, (1, 3, 4, 5), 22, [G("TOYMINE", 8), G("ITEM", 15, 4)],
                   obstacles={"toymine": Obstacle(8)})
    r[21] = Recipe(21, "rect", 8, 9, (1, 2, 5, 6), 20, [G("BOMB_BREAKER", 2), G("ITEM", 20, 6)],
                   obstacles={"bomb": Obstacle(2)})
    r[24] = Recipe(24, "twin", 9, 9, (1, 3, 5, 6), 22, [G("COLORCONE", 2), G("ITEM", 20, 5)],
                   obstacles={"cone": Obstacle(2)})
    r[27] = Recipe(27, "rect", 9, 9, (1, 2, 4, 5), 24, [G("ROCKET", 5), G("ITEM", 15, 2)],
                   obstacles={"rockettoy": Obstacle(3, colours=(1, 5))}, rocket_max=3)
    r[29] = Recipe(29, "corners", 9, 10, (1, 2, 3, 6), 24, [G("ROCK_CANDY", 6), G("ITEM", 15, 1)],
                   obstacles={"lego": Obstacle(6, colours=(2, 6))})
    r[32] = Recipe(32, "diamond", 9, 9, (1, 2, 4, 5, 6), 22, [G("X_BREAKER", 2), G("ITEM", 20, 4)],
                   obstacles={"cross": Obstacle(2)})
    r[35] = Recipe(35, "rect", 9, 10, (1, 3, 4, 6), 24, [G("COLLECTIBLE", 2, 1), G("ITEM", 15, 3)],
                   obstacles={"collectible": Obstacle(1)}, collectible=(1, 1))
    r[40] = Recipe(40, "corners", 9, 10, (1, 2, 5, 6), 26, [G("LOCK", 10), G("ITEM", 20, 5)],
                   obstacles={"cage": Obstacle(10)})
    for rec in r.values():
        rec.difficulty = 0.1
        rec.label = LABELS[rec.goals[0].kind]
    return r


HAND_RECIPES = _hand()


# ---------------------------------------------------------------------------
# Generated recipes
# ---------------------------------------------------------------------------

# Saw-tooth by the level's last digit: every fifth level is a hard one and
# the next is easier.
SAW = {1: -0.08, 2: -0.03, 3: 0.0, 4: 0.04, 5: 0.10, 6: -0.08, 7: -0.02, 8: 0.03, 9: 0.08, 0: 0.15}

MECHANIC_WEIGHT = {
    "breakable": 1.0, "waffle": 1.2, "toymine": 1.0, "lego": 1.0, "cage": 1.0,
    "cone": 0.5, "line": 0.45, "bomb": 0.45, "cross": 0.4, "rockettoy": 0.7,
    "collectible": 0.7,
}


def difficulty_of(level, rng):
    trend = 0.12 + 0.68 * (level - 1) / (LEVEL_COUNT - 1)
    return max(0.0, min(1.0, trend + SAW[level % 10] + rng.uniform(-0.02, 0.02)))


def pick_colours(level, d, rng):
    if level < 25:
        k = 4
    elif level < 60:
        k = 5 if rng.random() < 0.2 + 0.5 * (level - 25) / 35 + 0.3 * (d - 0.3) else 4
    else:
        x = rng.random()
        if level >= 80 and d > 0.55 and x < 0.15:
            k = 6
        elif level % 10 in (1, 6) and x > 0.7:
            k = 4
        else:
            k = 5
    return tuple(sorted(rng.sample(range(1, 7), k)))


def weighted_pick(pool, rng, count):
    pool = list(pool)
    chosen = []
    while pool and len(chosen) < count:
        total = sum(MECHANIC_WEIGHT[m] for m in pool)
        x = rng.uniform(0, total)
        for m in pool:
            x -= MECHANIC_WEIGHT[m]
            if x <= 0:
                break
        chosen.append(m)
        pool.remove(m)
    return chosen


def pick_mechanics(level, d, rng):
    pool = sorted(m for m, first in INTRO.items() if first < level)
    x = rng.random()
    if level < 10:
        count = 0
    elif level < 25:
        count = 1 if x < 0.55 else 0
    elif level < 40:
        count = 2 if x < 0.12 else (1 if x < 0.85 else 0)
    elif level < 60:
        count = 2 if x < 0.4 else (1 if x < 0.95 else 0)
    else:
        count = 3 if x < 0.12 + 0.2 * d else (2 if x < 0.55 + 0.1 * d else 1)
    chosen = []
    # Practise the newest mechanic on the few levels after its introduction.
    recent = sorted((m for m in pool if level - INTRO[m] <= 3), key=lambda m: -INTRO[m])
    if recent and count == 0:
        count = 1
    if recent:
        chosen.append(recent[0])
        pool.remove(recent[0])
    chosen += weighted_pick(pool, rng, count - len(chosen))
    return chosen


def pick_board(level, mechanics, rng):
    shapes = [s for s, first in SHAPE_INTRO.items() if first <= level]
    for _ in range(100):
        if level in SHAPE_INTRO.values():
            shape = next(s for s, first in SHAPE_INTRO.items() if first == level)
        elif level < 20:
            shape = rng.choice(shapes)
        else:
            shape = rng.choice([s for s in shapes if s != "rect"] * 3 + ["rect"])
        if level < 12:
            w = 9
        else:
            w = rng.choice([7, 8, 9, 9, 9])
        h = rng.randint(max(8, w - 1) if shape in ("plus", "hourglass", "frame", "diamond") else 7, 11)
        if level < 12:
            h = rng.randint(8, 10)
        if TUNING.get(level, {}).get("big_board"):
            # The bot still loses it with small goals: a wide, tall board of
            # an open shape gives bigger groups and more of the friend's colour.
            w, h = 9, max(h, 10)
            if shape in ("frame", "gaps", "pillars", "twin") and level not in SHAPE_INTRO.values():
                shape = "corners"
        g = outline(shape, w, h, level)
        n = playable_count(g)
        if n < 40:
            continue
        if "collectible" in mechanics and not collect_columns(g):
            continue
        if "rockettoy" in mechanics and len(bottom_columns(g)) < 2:
            continue
        return shape, w, h, g
    raise ValueError("level %d: no board fits %s" % (level, mechanics))


def size_obstacle(m, level, d, cells, colours, rng):
    """What one mechanic places and the goal it brings."""
    if m == "breakable":
        n = min(20, max(6, round(cells * (0.10 + 0.14 * d)) + rng.randint(-1, 2)))
        return Obstacle(n), Goal("BREAKABLE", n)
    if m == "waffle":
        layers = 1
        if level > 50:
            x = rng.random()
            layers = 3 if level > 110 and x < 0.12 * d else (2 if x < 0.25 + 0.4 * d else 1)
        n = round(cells * (0.16 + 0.22 * d) / (1 + 0.35 * (layers - 1))) + rng.randint(-1, 2)
        n = max(6, min(n, 50 // layers))
        return Obstacle(n, layers=layers), Goal("WAFFLE", n * layers)
    if m == "toymine":
        layers = 1
        if level > 45:
            x = rng.random()
            layers = 3 if level > 100 and x < 0.15 * d else (2 if x < 0.2 + 0.45 * d else 1)
        n = max(4, min(14, 4 + round(8 * d) + rng.randint(0, 2) - 2 * (layers - 1)))
        return Obstacle(n, layers=layers), Goal("TOYMINE", n * layers)
    if m == "lego":
        n = max(4, min(12, 4 + round(7 * d) + rng.randint(0, 2)))
        k = 2 if len(colours) < 5 or rng.random() < 0.5 else 3
        return Obstacle(n, colours=tuple(sorted(rng.sample(colours, k)))), Goal("ROCK_CANDY", n)
    if m == "cage":
        n = min(18, max(6, round(cells * (0.09 + 0.13 * d)) + rng.randint(-1, 2)))
        return Obstacle(n), Goal("LOCK", n)
    if m == "cone":
        n = 1 + round(2 * d) + (rng.random() < 0.3)
        return Obstacle(n), Goal("COLORCONE", n)
    if m in ("line", "bomb", "cross"):
        n = 1 + round(1.6 * d) + (rng.random() < 0.25)
        return Obstacle(n), Goal(MECHANIC_GOAL[m], n)
    if m == "rockettoy":
        placed = rng.randint(1, 3)
        n = placed + 2 + round(3 * d) + rng.randint(0, 1)
        return (Obstacle(placed, colours=tuple(sorted(rng.sample(colours, 2)))),
                Goal("ROCKET", n))
    if m == "collectible":
        n = max(1, min(4, 1 + round(2.6 * d) + rng.randint(-1, 1)))
        return Obstacle(1), Goal("COLLECTIBLE", n, 1 + (level * 7) % 20)
    raise ValueError(m)


def scaled(m, obstacle, goal, scale):
    """A mechanic's obstacles and goal made smaller by the level's tuned goal
    scale (1: as drawn). Cells placed and the goal stay equal."""
    o = obstacle
    if scale >= 1 and m not in ("rockettoy", "collectible"):
        return o, goal  # more obstacles would not fit every board: only the goals below grow
    if m == "rockettoy":
        return o, Goal(goal.kind, max(o.count, round(goal.amount * scale)), goal.extra)
    if m == "collectible":
        return o, Goal(goal.kind, max(1, min(4, round(goal.amount * scale))), goal.extra)
    least = {"breakable": 4, "cage": 4, "waffle": 4, "toymine": 2, "lego": 2}.get(m, 1)
    n = max(least, min(o.count, round(o.count * scale)))
    return Obstacle(n, o.layers, o.colours), Goal(goal.kind, n * o.layers, goal.extra)


def generated_recipe(level):
    rng = random.Random(SEED * 1000 + level)
    d = difficulty_of(level, rng)
    colours = pick_colours(level, d, rng)
    if TUNING.get(level, {}).get("colours"):
        # The board starts with these colours (the balancer brings in all six
        # as pieces refill): the first friend's colour, orange, among few
        # colours gives it big groups of its colour from the first tap.
        colours = tuple(sorted(TUNING[level]["colours"]))
    drawn = pick_mechanics(level, d, rng)
    # Mechanics the tuning leaves out: their sizes are still drawn below, so
    # the rest of the level stays as it was, but nothing of them is placed.
    dropped = set(TUNING.get(level, {}).get("drop", ()))
    mechanics = [m for m in drawn if m not in dropped]
    if TUNING.get(level, {}).get("breakables") and "breakable" not in mechanics and len(mechanics) < 3:
        # The level's obstacle kinds pick its bad friend (breakables first:
        # the mildest one). A level the bot still loses with its goals cut
        # to the bone gets a few breakables, and with them the mildest bad
        # friend, instead of a fight it cannot win.
        mechanics.append("breakable")
    shape, w, h, grid = pick_board(level, mechanics, rng)
    cells = playable_count(grid)
    rec = Recipe(level, shape, w, h, colours, 0, [], difficulty=round(d, 3))
    scale = goal_scale(level)
    for m in drawn + [m for m in mechanics if m not in drawn]:
        obstacle, goal = scaled(m, *size_obstacle(m, level, d, cells, colours, rng), scale)
        if m in dropped:
            continue
        rec.obstacles[m] = obstacle
        rec.goals.append(goal)
    # Keep room on the board: blockers, cages and waffles together cover
    # at most about two thirds of it.
    fit_obstacles(rec, cells)
    if "rockettoy" in rec.obstacles:
        rec.rocket_max = 2 + (rng.random() < 0.5)
    if "collectible" in rec.obstacles:
        amount = next(g.amount for g in rec.goals if g.kind == "COLLECTIBLE")
        number = next(g.extra for g in rec.goals if g.kind == "COLLECTIBLE")
        rec.collectible = (number, 1 if amount == 1 else 2)
    # Coloured-piece goals fill the slots left.
    if not mechanics:
        n_items = 2 if rng.random() < 0.6 else (3 if level > 30 else 1)
        base = 15 + 22 * d
    else:
        n_items = {1: 1 if rng.random() < 0.75 else 2, 2: 1 if rng.random() < 0.5 else 0, 3: 1 if rng.random() < 0.3 else 0}[len(mechanics)]
        base = 10 + 15 * d
    n_items = min(n_items, 4 - len(rec.goals))
    cap = 90 // max(1, n_items)
    for c in rng.sample(colours, n_items):
        amount = min(cap, 45, 5 * round((base + rng.uniform(-3, 6)) / 5))
        rec.goals.append(Goal("ITEM", max(10, min(cap, 45, 5 * round(amount * scale / 5))), c))
    # No level is over in a handful of taps: raise the coloured-piece goals
    # (or add one) until the level asks for enough work for its difficulty.
    while total_effort(rec) < (5 + 9 * d) * scale:
        items = [k for k, g in enumerate(rec.goals) if g.kind == "ITEM" and g.amount < 45]
        if items:
            k = min(items, key=lambda k: (rec.goals[k].amount, k))
            g = rec.goals[k]
            rec.goals[k] = Goal("ITEM", g.amount + 5, g.extra)
        elif len(rec.goals) < 4:
            unused = [c for c in colours if all(g.extra != c for g in rec.goals if g.kind == "ITEM")]
            rec.goals.append(Goal("ITEM", 10, rng.choice(unused)))
        else:
            break
    rec.label = LABELS[rec.goals[0].kind]
    rec.moves = moves_for(rec)
    return rec


def fit_obstacles(rec, cells):
    limits = {"blockers": 0.30 * cells, "cage": 0.22 * cells, "waffle": 0.42 * cells}
    total_limit = 0.65 * cells

    def used():
        blockers = sum(rec.obstacles[m].count for m in ("breakable", "toymine", "lego") if m in rec.obstacles)
        return blockers, rec.obstacles["cage"].count if "cage" in rec.obstacles else 0, \
            rec.obstacles["waffle"].count if "waffle" in rec.obstacles else 0

    for _ in range(200):
        b, c, wf = used()
        over = None
        if b > limits["blockers"]:
            over = max((m for m in ("breakable", "toymine", "lego") if m in rec.obstacles),
                       key=lambda m: rec.obstacles[m].count)
        elif c > limits["cage"]:
            over = "cage"
        elif wf > limits["waffle"] or b + c + wf > total_limit:
            over = "waffle" if "waffle" in rec.obstacles else ("cage" if c else None)
        if over is None:
            return
        o = rec.obstacles[over]
        rec.obstacles[over] = Obstacle(o.count - 1, o.layers, o.colours)
        kind = MECHANIC_GOAL[over]
        rec.goals = [Goal(g.kind, (o.count - 1) * o.layers, g.extra) if g.kind == kind else g for g in rec.goals]
    raise ValueError("level %d: obstacles do not fit" % rec.level)


def recipe_of(level):
    if level in HAND_RECIPES:
        rec = HAND_RECIPES[level]
        scale = goal_scale(level)
        if scale == 1.0 or level <= 7:
            return rec
        # a mechanic's first level keeps its obstacles as written (its lesson
        # shows exactly them); only its coloured-piece goal moves
        goals = [Goal(g.kind, max(10, 5 * round(g.amount * scale / 5)), g.extra) if g.kind == "ITEM" else g
                 for g in rec.goals]
        return replace(rec, goals=goals)
    return generated_recipe(level)


# ---------------------------------------------------------------------------
# Building a level file from a recipe
# ---------------------------------------------------------------------------

def neighbours(i, j, h, w):
    for a, b in ((i - 1, j), (i + 1, j), (i, j - 1), (i, j + 1)):
        if 0 <= a < h and 0 <= b < w:
            yield a, b


def tutorial_pieces(rec, rng):
    """Fixed colours for the whole board: the tutorial group on its cells,
    every other group at most three pieces, and no piece of the group's
    colour beside the group, so that the group is exactly the listed cells."""
    w, h = rec.width, rec.height
    cells, colour = rec.tutorial
    group = set(divmod(c, w) for c in cells)
    parent, size, col = {}, {}, {}

    def find(x):
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    for i in range(h):
        for j in range(w):
            here = (i, j)
            done = [n for n in ((i - 1, j), (i, j - 1)) if n in col]
            if here in group:
                pick = colour
            else:
                near = any(n in group for n in neighbours(i, j, h, w))
                options = [c for c in rec.colours if not (near and c == colour)]
                rng.shuffle(options)
                pick = None
                for c in options:
                    roots = {find(n) for n in done if col[n] == c}
                    if 1 + sum(size[r] for r in roots) <= 3:
                        pick = c
                        break
                if pick is None:
                    raise ValueError("level %d: no colour fits cell %s" % (rec.level, here))
            col[here] = pick
            parent[here] = here
            size[here] = 1
            for n in done:
                if col[n] == pick:
                    a, b = find(n), find(here)
                    if a != b:
                        parent[a] = b
                        size[b] += size[a]
    # The group must be exactly the listed cells.
    start = next(iter(group))
    seen, todo = {start}, [start]
    while todo:
        c = todo.pop()
        for n in neighbours(c[0], c[1], h, w):
            if n not in seen and col[n] == colour:
                seen.add(n)
                todo.append(n)
    assert seen == group, rec.level
    return {c: COLOUR_NAMES[k - 1] + "box" for c, k in col.items()}


# Where each mechanic prefers to sit: a score per cell (higher first) from
# the cell's row and column, before a little noise.
def preference(m, variant, i, j, h, w):
    y = i / max(1, h - 1)
    x = abs(j - (w - 1) / 2) / max(1, (w - 1) / 2)
    if m == "waffle":
        return y if variant == 0 else 1 - math.hypot(x, (y - 0.55) * 1.6)
    if m == "cage":
        return 1 - abs(y - 0.55) * 2 if variant == 0 else (0.8 if (i + j) % 2 == 0 else 0) - abs(y - 0.5)
    if m == "toymine":
        return 1 - abs(y - 0.45) * 3 if variant == 0 else (1 - x if j % 2 == 0 else -1) - abs(y - 0.6)
    if m == "breakable":
        return 1 - y if variant == 0 else x
    if m == "lego":
        return 1 - abs(y - 0.6) * 2
    if m == "rockettoy":
        return 1 - abs(y - 0.65) * 2
    return 0.0  # cones and special pieces: anywhere


NOISE = {"waffle": 0.15, "cage": 0.3, "toymine": 0.25, "breakable": 0.35, "lego": 0.8, "rockettoy": 0.6}
IMMOVABLE = {"toymine", "lego"}
ORDER = ["toymine", "lego", "breakable", "cage", "waffle", "rockettoy", "cone", "line", "bomb", "cross"]


def sides(c):
    i, j = c
    return ((i, j - 1), (i, j + 1), (i - 1, j), (i + 1, j))


def is_special(name):
    """A piece that a tap merges into a combination when it touches another."""
    return name == "colorcone" or name.endswith(("_bomb", "_cross", "_column", "_row"))


def place(rec, grid, free, count, m, rng, blocked=None, avoid=(), apart=False):
    """Picks `count` cells from `free` for mechanic m, in mirror pairs where
    it can, best preference first. With `blocked` (the cells whose piece
    cannot move so far) the new cells block too, and a cell is passed over
    when it would cut cells off from the refill. A cell beside one of
    `avoid` is passed over, and with `apart` no two chosen cells touch
    (passing cells over keeps the random draws, so other levels stay as
    they are)."""
    h, w = len(grid), len(grid[0])
    avoid = set(avoid)
    variant = rng.randint(0, 1)
    noise = NOISE.get(m, 1.0)
    free_set = set(free)
    units = []
    for (i, j) in free:
        mj = w - 1 - j
        score = preference(m, variant, i, j, h, w) + rng.uniform(0, noise)
        if j == mj:
            units.append((score, [(i, j)]))
        elif (i, mj) not in free_set:
            units.append((score - 5, [(i, j)]))  # no mirror cell: only when nothing else is left
        elif j < mj:
            units.append((score, [(i, j), (i, mj)]))
    units.sort(key=lambda u: (-u[0], u[1]))
    chosen = []

    def fits(cells):
        for c in cells:
            if any(n in avoid for n in sides(c)):
                return False
            if apart and any(n in chosen or n in cells for n in sides(c)):
                return False
        return blocked is None or not unsupplied(grid, frozenset(blocked) | set(chosen) | set(cells))

    for _, unit in units:
        if len(chosen) + len(unit) <= count and fits(unit):
            chosen += unit
        if len(chosen) == count:
            return chosen
    for _, unit in units:  # an odd count on an even width: one cell alone
        for c in unit:
            if c not in chosen and len(chosen) < count and fits([c]):
                chosen.append(c)
    if len(chosen) < count:
        raise NoRoom("level %d: no room for %d %s" % (rec.level, count, m))
    return chosen


class NoRoom(ValueError):
    pass


def layout(rec, grid, rng, one_column=False):
    """Items, waffles and cages of a board, or an error when the pieces would
    wall cells off from the refill."""
    h, w = len(grid), len(grid[0])
    items, waffles, cages = {}, {}, set()
    playable = [(i, j) for i in range(h) for j in range(w) if grid[i][j] == "X"]
    colour_word = [COLOUR_NAMES[c - 1] for c in rec.colours]

    # Columns kept clear for collectibles (and their neighbours for pieces
    # that cannot move), and bottom cells where rocket toys appear.
    keep_clear, keep_still, makers, signs, nodes, rocket_makers = set(), set(), [], [], [], []
    if rec.collectible:
        cols = collect_columns(grid)
        # Most levels collect in the bottom row (collectible_signs); on every
        # other level whose board has columns that end above a hole, the
        # toys are taken from the cell above the hole (collectible_node).
        full = [c for c in cols if c[1][0] == h - 1]
        short = [c for c in cols if c[1][0] != h - 1]
        pool = short if short and (rec.level % 2 == 0 or not full) else full
        mid = (w - 1) / 2
        by_col = {c[0]: c for c in pool}
        # One column in the middle, or a mirror pair near the quarter lines.
        pairs = sorted((j for j in by_col if j < mid and w - 1 - j in by_col),
                       key=lambda j: (abs(mid - j - mid * 0.5), j))
        centre = min(pool, key=lambda c: (abs(c[0] - mid), c[0]))
        if pairs and not one_column and (rec.collectible[1] > 1 or abs(centre[0] - mid) > 0.5):
            pick = [by_col[pairs[0]], by_col[w - 1 - pairs[0]]]
        else:
            pick = [centre]
        for j, (ri, rj) in sorted(pick):
            makers.append(j)
            if ri == h - 1:
                signs.append(j)
            else:
                nodes.append(ri * w + rj)
            for i in range(ri + 1):
                keep_clear.add((i, j))
                for b in (j - 1, j + 1):
                    keep_still.add((i, b))
        items[(0, makers[0])] = "collectible_%d" % rec.collectible[0]
    if rec.rocket_max:
        # Mirror pairs of columns, those near the quarter lines first.
        cols = set(bottom_columns(grid))
        mid = (w - 1) / 2
        pairs = sorted((j for j in cols if j < mid and w - 1 - j in cols),
                       key=lambda j: (abs(mid - j - mid * 0.5), j))
        for j in pairs[:2 if len(pairs) >= 3 else 1]:
            rocket_makers += [j, w - 1 - j]
        if not rocket_makers:
            rocket_makers = sorted(cols)[:2]
        rocket_makers.sort()
        for j in rocket_makers:
            keep_clear.add((h - 1, j))

    for m in ORDER:
        if m not in rec.obstacles:
            continue
        o = rec.obstacles[m]
        free = []
        for c in playable:
            if c in items or c in cages or c in waffles or c in keep_clear:
                continue
            if (m in IMMOVABLE or m == "cage") and (c[0] == 0 or c in keep_still):
                continue
            free.append(c)
        blocked = None
        if m in IMMOVABLE or m == "cage":
            blocked = {c for c, n in items.items() if n.startswith("toymine") or n.endswith("_lego_box")} | cages
        # Cones never enter the board, so a cone goal needs every cone placed:
        # none may start beside another special piece (or another cone),
        # where the first tap on either would merge it into a combination
        # that counts no cone.
        avoid, apart = (), False
        if m == "cone":
            avoid, apart = [c for c, n in items.items() if is_special(n)], True
        elif m in ("line", "bomb", "cross"):
            avoid = [c for c, n in items.items() if n == "colorcone"]
        cells = place(rec, grid, free, o.count, m, rng, blocked, avoid, apart)
        for k, c in enumerate(sorted(cells)):
            if m == "toymine":
                items[c] = "toymine_%d" % o.layers
            elif m == "lego":
                items[c] = COLOUR_NAMES[o.colours[k % len(o.colours)] - 1] + "_lego_box"
            elif m == "breakable":
                items[c] = "breakable"
            elif m == "cage":
                cages.add(c)
            elif m == "waffle":
                waffles[c] = o.layers
            elif m == "rockettoy":
                items[c] = COLOUR_NAMES[o.colours[k % len(o.colours)] - 1] + "_CollectableToy"
            elif m == "cone":
                items[c] = "colorcone"
            elif m == "line":
                items[c] = colour_word[k % len(colour_word)] + ("_column" if k % 2 == 0 else "_row")
            elif m == "bomb":
                items[c] = colour_word[k % len(colour_word)] + "_bomb"
            elif m == "cross":
                items[c] = colour_word[k % len(colour_word)] + "_cross"

    blocked = frozenset(c for c, n in items.items() if n.startswith("toymine") or n.endswith("_lego_box")) | cages
    if unsupplied(grid, blocked):
        raise ValueError("walled in")
    return items, waffles, cages, makers, signs, nodes, rocket_makers


# The tile names in the order their ids are given (only the used ones get an id).
TILE_ORDER = (["light_tile", "dark_tile", "pass_through_tile", "none_tile", "random_item"]
              + [c + "box" for c in COLOUR_NAMES] + ["colorcone"]
              + [c + s for s in ("_bomb", "_cross", "_column", "_row") for c in COLOUR_NAMES]
              + ["breakable"] + [c + "_CollectableToy" for c in COLOUR_NAMES]
              + ["toymine_%d" % k for k in range(1, 7)] + [c + "_lego_box" for c in COLOUR_NAMES]
              + ["collectible_%d" % k for k in range(1, 21)]
              + ["waffle_1", "waffle_2", "waffle_3", "Lock"])


def check_goals(rec, items, waffles, cages):
    """The obstacle goals must equal what the board holds."""
    have = {
        "BREAKABLE": sum(1 for n in items.values() if n == "breakable"),
        "WAFFLE": sum(waffles.values()),
        "TOYMINE": sum(int(n.split("_")[1]) for n in items.values() if n.startswith("toymine_")),
        "ROCK_CANDY": sum(1 for n in items.values() if n.endswith("_lego_box")),
        "LOCK": len(cages),
        "COLORCONE": sum(1 for n in items.values() if n == "colorcone"),
        "COLUMN_ROW_BREAKER": sum(1 for n in items.values() if n.endswith(("_column", "_row"))),
        "BOMB_BREAKER": sum(1 for n in items.values() if n.endswith("_bomb")),
        "X_BREAKER": sum(1 for n in items.values() if n.endswith("_cross")),
    }
    for g in rec.goals:
        if g.kind in have and have[g.kind] != g.amount:
            raise ValueError("level %d: %s goal %d but %d placed" % (rec.level, g.kind, g.amount, have[g.kind]))


def build_level(rec):
    grid = outline(rec.shape, rec.width, rec.height, rec.level)
    h, w = rec.height, rec.width
    if rec.tutorial:
        rng = random.Random(SEED * 1000 + rec.level + 1000000)
        items, waffles, cages = tutorial_pieces(rec, rng), {}, set()
        makers, signs, nodes, rocket_makers = [], [], [], []
    else:
        # Collectibles in two columns keep more of the board clear; with too
        # little room left they come down one column.
        found = None
        for one_column in (False, True):
            for attempt in range(100):
                rng = random.Random(SEED * 1000 + rec.level + 1000000 + attempt)
                try:
                    found = layout(rec, grid, rng, one_column)
                    break
                except NoRoom:
                    if one_column:
                        raise
                    break
                except ValueError as e:
                    if str(e) != "walled in":
                        raise
            if found:
                break
        if not found:
            raise ValueError("level %d: every layout walls cells in" % rec.level)
        items, waffles, cages, makers, signs, nodes, rocket_makers = found
    check_goals(rec, items, waffles, cages)

    floor, item_layer, waffle_layer, lock_layer = [], [], [], []
    for i in range(h):
        for j in range(w):
            g = grid[i][j]
            floor.append({"X": "light_tile" if (i + j) % 2 == 0 else "dark_tile",
                          "P": "pass_through_tile", ".": "none_tile"}[g])
            item_layer.append(items.get((i, j), "random_item") if g == "X" else None)
            waffle_layer.append("waffle_%d" % waffles[(i, j)] if (i, j) in waffles else None)
            lock_layer.append("Lock" if (i, j) in cages else None)
    layers = [("Tiles", floor), ("items", item_layer)]
    if waffles:
        layers.append(("breakable", waffle_layer))
    if cages:
        layers.append(("Lock", lock_layer))

    used = {n for _, cells in layers for n in cells if n}
    names = [n for n in TILE_ORDER if n in used]
    assert used == set(names), used - set(names)
    tile_id = {n: k for k, n in enumerate(names)}

    def cells_of(data):
        return [0 if n is None else tile_id[n] + 1 for n in data]

    props = {}
    flags = [1 if c in rec.colours else 0 for c in range(1, 7)]
    props["items"] = ",".join(map(str, flags))
    props["items_weight"] = ",".join("10" if f else "0" for f in flags)
    if rec.rocket_max:
        toy_colours = rec.obstacles["rockettoy"].colours
        rflags = [1 if c in toy_colours else 0 for c in range(1, 7)]
        props["rocket"] = ",".join(map(str, rflags))
        props["rocket_weight"] = ",".join("10" if f else "0" for f in rflags)
        props["rocket_max"] = rec.rocket_max
        props["rocket_maker"] = ",".join(map(str, rocket_makers))
    props["moves"] = rec.moves
    for slot in range(4):
        if slot < len(rec.goals):
            g = rec.goals[slot]
            parts = [GOAL_CODES[g.kind], g.amount] + ([g.extra] if g.kind in ("ITEM", "COLLECTIBLE") else [])
            props["target_%d" % (slot + 1)] = ",".join(map(str, parts))
        else:
            props["target_%d" % (slot + 1)] = ""
    s1, s2, s3 = star_scores(rec)
    props["score_star_1"], props["score_star_2"], props["score_star_3"] = s1, s2, s3
    props["doll"] = doll_of(rec.level)
    props["target_lbl"] = rec.label
    if rec.collectible:
        if signs:
            props["collectible_signs"] = ",".join(map(str, signs))
        if nodes:
            props["collectible_node"] = ",".join(map(str, nodes))
        props["collectible_maker"] = ",".join(map(str, makers))
        props["collectible_max"] = rec.collectible[1]

    tiles = {str(k): {"image": "../tiles/%s.png" % n} for k, n in enumerate(names)}
    out = ['{"width":%d,"height":%d,"tilewidth":96,"tileheight":96,"orientation":"orthogonal",' % (w, h),
           '"tilesets":[{"firstgid":1,"name":"pieces","tiles":%s}],' % json.dumps(tiles, separators=(",", ":")),
           '"layers":[']
    out.append(",\n".join('{"name":"%s","type":"tilelayer","width":%d,"height":%d,"data":%s}'
                          % (name, w, h, json.dumps(cells_of(data), separators=(",", ":")))
                          for name, data in layers))
    out.append('],\n"properties":%s}\n' % json.dumps(props, separators=(",", ":")))
    return "\n".join(out[:3]) + "\n" + out[3] + out[4]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="write nothing; exit 1 naming the files that would change")
    args = ap.parse_args()
    if not os.path.isdir(os.path.join("assets", "resources")):
        sys.exit("run this from the repository root (assets/resources not found)")
    if args.check:
        differ = []
        for level in range(1, LEVEL_COUNT + 1):
            path = os.path.join(OUT_DIR, "%d.json" % level)
            old = None
            if os.path.exists(path):
                with open(path, "r", encoding="utf-8", newline="") as f:
                    old = f.read()
            if old != build_level(recipe_of(level)):
                differ.append(path)
        print("%d levels, %d would change" % (LEVEL_COUNT, len(differ)))
        if differ:
            print("make_levels: these files differ from what tools/make_levels.py writes "
                  "(run python3 tools/make_levels.py and commit them):", file=sys.stderr)
            for path in differ:
                print("    " + path, file=sys.stderr)
            return 1
        return 0
    os.makedirs(OUT_DIR, exist_ok=True)
    for level in range(1, LEVEL_COUNT + 1):
        text = build_level(recipe_of(level))
        with open(os.path.join(OUT_DIR, "%d.json" % level), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("wrote %d levels to %s" % (LEVEL_COUNT, OUT_DIR))
    return 0


if __name__ == "__main__":
    sys.exit(main())
