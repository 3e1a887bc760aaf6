#!/usr/bin/env python3
"""Tunes the shipped levels with the level bot: tools/level_tuning.json.

    python3 tools/tune_levels.py goals [--levels 8-200] [--seeds 10] [--rounds 3] [--jobs 6]
    python3 tools/tune_levels.py stars [--dump build/level_report_runs.json]

Run it from the repository root with a release build (build/release/tussle).

goals   Each round regenerates the levels (tools/make_levels.py) and plays
        every chosen level on fresh seeds with the bot, as tools/level_bot.py
        does (fresh data folder, the first friend at its first rank, no
        booster, no continue). Per level it keeps the goal share (the part of
        the drawn goal amounts and obstacle counts the level asks for, 1: as
        drawn) at which the bot wins about as often as
        make_levels.target_win_rate() asks. Every play is kept (in
        build/level_tuning_plays.json), and the share for the next round
        comes from a fit over all of them: the win rate is taken to fall
        with the share s as a logistic curve, logit(win) = K * (1 - s / s50),
        whose s50 (an even chance) is fitted to the plays. A level whose
        measured rate is within TOLERANCE of its aim keeps its share; no
        share moves by more than 40 % a round. A level lost on more than 70 %
        of its seeds with its share at 0.5 or less gets breakables (the
        level's obstacle kinds pick its bad friend, breakables first: the
        mildest), then a big open board; its fit starts again. The
        tutorials 1-7 are left as written.
stars   Per level, the star scores from the bot's winning scores in a report
        run (tools/level_bot.py --dump FILE, the report's seeds); then the
        report is written again from those runs with the new stars (stars
        decide nothing in play). Three stars from the better wins (the 75th
        percentile of the winning scores, so some win reaches them), two from
        the median win, one for every win (90 % of the lowest), each rounded
        down to 50 and at least 50 under the next.

Why goals and not the level's "moves": the friend's health comes from its
power rank, and a level's moves never run down in play, so the goals (and the
board) are what make a level harder or easier.

Standard library only.
"""
import argparse
import concurrent.futures
import importlib
import json
import math
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import level_bot  # noqa: E402

TABLE = os.path.join(ROOT, "tools", "level_tuning.json")
PLAYS = os.path.join(ROOT, "build", "level_tuning_plays.json")
K = 4.0           # logistic slope of the win rate over the relative goal share (from the first rounds)
TOLERANCE = 0.1   # measured rate this close to the aim: the share stays
MIN_GOALS, MAX_GOALS = 0.3, 4.0


def load(path, default):
    if not os.path.exists(path):
        return default
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def save_table(table):
    levels = {str(k): table[k] for k in sorted(table)}
    with open(TABLE, "w", encoding="utf-8", newline="\n") as f:
        json.dump({"about": "Written by tools/tune_levels.py from the level bot's plays; read by tools/make_levels.py.",
                   "levels": levels}, f, indent=1, sort_keys=True)
        f.write("\n")


def regenerate():
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_levels.py")], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)


def play_all(game, pairs, taps, jobs):
    out = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(level_bot.play, game, level, seed, taps, 600) for level, seed in pairs]
        for n, fut in enumerate(concurrent.futures.as_completed(futures), 1):
            out.append(fut.result())
            if n % 200 == 0 or n == len(pairs):
                print("tune_levels: %d of %d runs" % (n, len(pairs)), file=sys.stderr)
    return out


def logit(p):
    p = min(0.97, max(0.03, p))
    return math.log(p / (1 - p))


def win_chance(share, s50):
    return 1 / (1 + math.exp(-K * (1 - share / s50)))


def fit_s50(obs):
    """The goal share s50 (an even chance) that makes the plays most likely."""
    best, best_nll = None, None
    s50 = 0.1
    while s50 < 4:
        nll = 0.0
        for share, wins, runs in obs:
            p = min(1 - 1e-4, max(1e-4, win_chance(share, s50)))
            nll -= wins * math.log(p) + (runs - wins) * math.log(1 - p)
        if best_nll is None or nll < best_nll:
            best, best_nll = s50, nll
        s50 *= 1.01
    return best


def next_share(obs, share, aim):
    """The share for the next round from every play so far at any share."""
    tw = sum(o[1] for o in obs if o[0] == share)
    tn = sum(o[2] for o in obs if o[0] == share)
    if tn and abs(tw / tn - aim) <= TOLERANCE:
        return share
    new = fit_s50(obs) * (1 - logit(aim) / K)
    new = max(0.6 * share, min(1.4 * share, new))
    return round(max(MIN_GOALS, min(MAX_GOALS, new)), 2)


def escalate(make_levels, entry, level):
    """The next step for a level the bot loses with its goals at half or
    less: breakables (the mildest bad friend; only where the level's goals
    pick the bad friend), then a big open board. False when both are taken."""
    if level in make_levels.HAND_RECIPES:
        return False
    rec = make_levels.recipe_of(level)
    by_goals = level >= 46 or 36 <= level <= 39
    if by_goals and not entry.get("breakables") and "breakable" not in rec.obstacles and len(rec.obstacles) < 3:
        entry["breakables"] = True
        return True
    if not entry.get("big_board"):
        entry["big_board"] = True
        return True
    return False


def plays_key(table, level):
    """Plays of a level with breakables added (a milder bad friend) or a big board are kept apart."""
    entry = table.get(level, {})
    return str(level) + ("b" if entry.get("breakables") else "") + ("B" if entry.get("big_board") else "")


def tune_goals(args):
    import make_levels
    table = {int(k): v for k, v in load(TABLE, {}).get("levels", {}).items()}
    plays = load(PLAYS, {})
    levels = [level for level in args.levels if level > 7]  # the tutorials are written by hand
    for rnd in range(args.rounds):
        make_levels = importlib.reload(make_levels)
        share = {level: make_levels.goal_scale(level) for level in levels}
        base = 1000 + 100 * max(len(plays.get(str(levels[0]), [])), len(plays.get(str(levels[0]) + "b", [])))
        pairs = [(level, base + s) for level in levels for s in range(args.seeds)]
        results = play_all(args.game, pairs, args.taps, args.jobs)
        by = {}
        for level, _seed, r in results:
            if "error" not in r:
                w, n = by.get(level, (0, 0))
                by[level] = (w + (1 if r["won"] else 0), n + 1)
        changed = []
        for level in levels:
            wins, n = by.get(level, (0, 0))
            if n == 0:
                continue
            key = plays_key(table, level)
            plays.setdefault(key, []).append([share[level], wins, n])
            aim = make_levels.target_win_rate(level)
            new = next_share(plays[key], share[level], aim)
            entry = table.setdefault(level, {})
            if share[level] <= 0.5 and wins / n < 0.3 and escalate(make_levels, entry, level):
                new = max(share[level], 0.5)  # a new fight: the fit starts again
                changed.append((level, share[level], new, wins / n, aim))
                entry["goals"] = new
                continue
            if new != share[level]:
                table.setdefault(level, {})["goals"] = new
                changed.append((level, share[level], new, wins / n, aim))
        save_table(table)
        os.makedirs(os.path.dirname(PLAYS), exist_ok=True)
        with open(PLAYS, "w", encoding="utf-8") as f:
            json.dump(plays, f)
        regenerate()
        print("tune_levels: round %d: %d of %d levels changed" % (rnd + 1, len(changed), len(levels)))
        for level, old, new, rate, aim in changed:
            print("  level %d: goals x%.2f -> x%.2f (won %.0f %%, aim %.0f %%)" % (
                level, old, new, 100 * rate, 100 * aim))
        levels = [c[0] for c in changed]
        if not levels:
            break
    return 0


def floor50(x):
    return int(50 * math.floor(x / 50))


def star_rule(scores):
    """Three stars from the better wins (the 75th percentile, so at least
    one win reaches them), two from the median win, one for every win (90 %
    of the lowest); rounded down to 50, each at least 50 under the next."""
    s = sorted(scores)
    n = len(s)
    three = max(150, floor50(s[min(n - 1, math.ceil(0.75 * n) - 1)]))
    two = max(100, min(floor50(s[n // 2]), three - 50))
    one = max(50, min(floor50(0.9 * s[0]), two - 50))
    return [one, two, three]


def tune_stars(args):
    """Star scores from a report run's results (level_bot.py --dump), then the
    report again from the same results with the stars those scores now give
    (stars decide nothing in play, so the runs stand as they were)."""
    table = {int(k): v for k, v in load(TABLE, {}).get("levels", {}).items()}
    dump = load(args.dump, None)
    if dump is None:
        print("tune_levels: no results at %s (run level_bot.py --dump FILE first)" % args.dump, file=sys.stderr)
        return 2
    results = [tuple(r) for r in dump["results"]]
    scores = {}
    for level, _seed, r in results:
        if "error" not in r and r["won"] and r.get("score", 0) > 0:
            scores.setdefault(level, []).append(r["score"])
    for level in sorted({r[0] for r in results}):
        if level in scores:
            table.setdefault(level, {})["stars"] = star_rule(scores[level])
        else:
            print("tune_levels: level %d was never won; its stars stay" % level, file=sys.stderr)
    save_table(table)
    regenerate()
    for level, _seed, r in results:
        if "error" not in r and r["won"] and "stars" in table.get(level, {}):
            one, two, three = table[level]["stars"]
            sc = r.get("score", 0)
            r["stars"] = 3 if sc >= three else 2 if sc >= two else 1 if sc >= one else 0
    rows = level_bot.summarise(results)
    level_bot.write_report(args.report, rows, dump["seeds"], dump["game"], dump.get("lookahead", 0))
    level_bot.write_plot(os.path.splitext(args.plot)[0] + ".svg", args.plot, rows)
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("what", choices=["goals", "stars"])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "tussle"))
    ap.add_argument("--levels", type=level_bot.levels_arg, default=list(range(1, 201)))
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--rounds", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--taps", type=int, default=400)
    ap.add_argument("--dump", default=os.path.join(ROOT, "build", "level_report_runs.json"))
    ap.add_argument("--report", default=os.path.join(ROOT, "docs", "levels.md"))
    ap.add_argument("--plot", default=os.path.join(ROOT, "docs", "levels.png"))
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        print("tune_levels: no game at " + args.game, file=sys.stderr)
        return 2
    return tune_goals(args) if args.what == "goals" else tune_stars(args)


if __name__ == "__main__":
    sys.exit(main())
