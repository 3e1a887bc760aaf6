#!/usr/bin/env python3
"""Plays the shipped levels with the level bot and writes the report.

    python3 tools/level_bot.py [--game build/release/tussle] [--levels 1-200]
                               [--seeds 20] [--jobs N] [--taps 400] [--lookahead K]
                               [--report docs/levels.md] [--plot docs/levels.png]

Each (level, seed) is one headless run of the real game, `--level N --seed S`,
on a fresh data folder with the play script

    botplay TAPS [lookahead K]
    wait-quiet 60

so the board, the friend, the bad friend and every special play as they do
for a player; the bot's choice of tap is the game's own `botplay` (see
src/board/engine/item_grid_bot.hpp). With --lookahead K the bot plays each of
its K best-rated taps out on a forked copy of the game before it taps (see
docs/level-bot.md for what that costs and gains); the copies play one at a
time while their run waits, so a run still keeps one core busy. It takes no booster and no continue, so
a win is a win without them. Runs go in parallel processes, one per core by
default, and each run's result is read from its log:

    bot: the level was won|lost after T taps, friend health H
    Level result saved: S stars, ...

The report gives, per level, the win rate over the seeds, the friend health
left on a win, the taps used and the stars reached, and the curve of the win
rate over the level numbers (an SVG drawn here, rasterised to PNG by the
build's tussle_svg_png when it is there). Standard library only.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESULT = re.compile(r"bot: the level was (won|lost) after (\d+) taps, friend health (-?\d+)")
STARS = re.compile(r"Level result saved: (\d+) stars")
SCORE = re.compile(r"Level result saved: .*, score (\d+)")


def levels_arg(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        lo, hi = int(a), int(b or a)
        if not 1 <= lo <= hi <= 200:
            raise argparse.ArgumentTypeError("levels run from 1 to 200: " + part)
        out.extend(range(lo, hi + 1))
    return sorted(set(out))


def bot_line(taps, lookahead):
    return "botplay %d lookahead %d" % (taps, lookahead) if lookahead > 1 else "botplay %d" % taps


def play(game, level, seed, taps, timeout, lookahead=0):
    """One run; (level, seed, result) with result None when the run failed."""
    folder = tempfile.mkdtemp(prefix="tussle_bot_")
    try:
        script = os.path.join(folder, "bot.play")
        with open(script, "w") as f:
            f.write(bot_line(taps, lookahead) + "\nwait-quiet 60\n")
        data = os.path.join(folder, "data")
        try:
            proc = subprocess.run([game, "--headless", "--data-dir", data, "--level", str(level), "--seed", str(seed),
                                   "--script", script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=timeout, check=False)
            code = proc.returncode
        except subprocess.TimeoutExpired:
            return level, seed, {"error": "timed out after %d s" % timeout}
        try:
            with open(os.path.join(data, "tussle.log"), encoding="utf-8", errors="replace") as f:
                log = f.read()
        except OSError:
            log = ""
        m = RESULT.search(log)
        if m is None:
            return level, seed, {"error": "no result (exit %d)" % code}
        s = STARS.search(log)
        sc = SCORE.search(log)
        return level, seed, {"won": m.group(1) == "won", "taps": int(m.group(2)), "health": int(m.group(3)),
                             "stars": int(s.group(1)) if s else 0, "score": int(sc.group(1)) if sc else 0}
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def summarise(results):
    rows = {}
    for level, seed, r in results:
        row = rows.setdefault(level, {"runs": 0, "wins": 0, "health": [], "taps": [], "stars": [], "errors": []})
        if "error" in r:
            row["errors"].append("seed %d: %s" % (seed, r["error"]))
            continue
        row["runs"] += 1
        row["taps"].append(r["taps"])
        if r["won"]:
            row["wins"] += 1
            row["health"].append(r["health"])
            row["stars"].append(r["stars"])
    return rows


def mean(xs):
    return sum(xs) / len(xs) if xs else 0.0


# How the shipped levels were tuned (tools/make_levels.py and tools/tune_levels.py hold the rules).
TUNING_NOTE = [
    "## How the levels were tuned", "",
    "The generator (`tools/make_levels.py`) draws each level's board, mechanics and goals from a formula; how hard "
    "a level plays was then set from the bot's plays (`tools/tune_levels.py goals`, rounds of 10 fresh seeds per "
    "level), and the results live in `tools/level_tuning.json`, which the generator reads.", "",
    "- **Aim.** Each level aims at a win rate that falls from the start of its map episode to its end (episodes "
    "of 10, 15, 20, 25, 30, 30, 35 and 35 levels; each starts and ends a little lower than the one before), "
    "with the saw-tooth on top (every fifth level harder, the one after it a breather), never under 42 %; "
    "the tutorials 1–7 are written by hand for 100 %.",
    "- **Goal amounts.** Per level a goal share (the part of the drawn obstacle counts and goal amounts the "
    "level asks for, 0.3 to 4) is fitted to every play so far with a logistic curve of the win rate over "
    "the share, and moved to where the curve meets the aim (at most 40 % a round). The shares of levels 9, 10, "
    "62, 64, 65, 68 and 69 were last set by hand, after the rounds, so that their episode's win rate falls "
    "(9 and 10 from plays on seeds 21–40 as well: the first episode no longer rises after its tutorials).",
    "- **Bad friend and board.** A level the bot still lost with its goals cut to half or less got breakables "
    "(a level's obstacle kinds pick its bad friend, breakables first: the mildest, Grumble), and where that "
    "was not enough a big board (9 wide, 10–11 tall, an open shape in place of a frame, gaps, pillars or twin "
    "towers): the bot's losses are mostly the friend running out of health before it has charged enough "
    "attacks, and a bigger board gives bigger groups of the friend's colour.",
    "- **Spreading obstacles.** Cages (and waffles) spread onto a neighbour on every turn that breaks none, so on "
    "levels 57, 77, 80, 94, 98, 105, 126, 136, 138, 160, 161, 167, 191 and 194 the lock goal grew faster than the bot "
    "broke cages, even with four of them: those levels leave their cages out, 194 its waffles as well and 66 its "
    "waffles (`drop` in the table; a freed slot takes breakables and with them the mildest bad friend), and their "
    "goal shares were raised again by hand from plays on other seeds (101–120, for 98 and 198 101–140).",
    "- **Colours.** The balancer brings all six colours in as pieces refill, so a level's colours shape only its "
    "first board; level 20 (whose bad friend is fixed by its number) started without the first friend's colour, "
    "orange, and now starts with three colours, orange among them (`colours` in the table).",
    "- **Health.** The level file's `moves` stay the formula's: in play the friend's health comes from its "
    "power rank (the first friend at its first rank here), and the moves are never used up, so they do not "
    "change how a level plays (they only enter the choice of bad friend on levels without an obstacle goal).",
    "- **Stars.** Read off the bot's winning scores over this report's seeds (`tools/tune_levels.py stars`): "
    "one star at 90 % of the lowest win (every win earns a star), two at the median win, three at the 75th "
    "percentile (the better wins), each rounded down to 50.",
    "", "A stronger bot or new rules need new rounds: `python3 tools/tune_levels.py goals`, then this report "
    "with `--dump build/level_report_runs.json`, then `python3 tools/tune_levels.py stars`.", ""]


def episode_summary(rows):
    """Per map episode: the mean win rate and the fall from its first to its last level (a line fitted)."""
    import make_levels  # noqa: E402 (tools/ is on the path: this file's folder)
    out = ["| episode | levels | mean win rate | fitted change over the episode | lowest |",
           "|---:|---|---:|---:|---:|"]
    for k, (a, b) in enumerate(make_levels.EPISODES):
        pts = [(level, rows[level]["wins"] / rows[level]["runs"]) for level in range(a, b + 1)
               if level in rows and rows[level]["runs"]]
        if len(pts) < 2:
            continue
        mx = mean([p[0] for p in pts])
        my = mean([p[1] for p in pts])
        var = sum((p[0] - mx) ** 2 for p in pts)
        slope = sum((p[0] - mx) * (p[1] - my) for p in pts) / var if var else 0.0
        out.append("| %d | %d–%d | %.0f %% | %+.0f points | %.0f %% |" % (
            k + 1, a, b, 100 * my, 100 * slope * (b - a), 100 * min(p[1] for p in pts)))
    return out


def write_report(path, rows, seeds, game, lookahead=0):
    how = "a look-ahead over its %d best taps" % lookahead if lookahead > 1 else "the one-step rating, no look-ahead"
    lines = ["# Shipped levels as the level bot plays them", "",
             "Written by `python3 tools/level_bot.py` (%d seeds per level, %s, the bot with %s; see "
             "[level-bot.md](level-bot.md)). Each run starts from a fresh data folder (the first friend at its first rank, no booster, no continue). Win rate: wins over runs; "
             "health, taps and stars are means (health and stars over the wins); 3★: the share of the wins that "
             "reached three stars." % (seeds, os.path.relpath(game, ROOT), how), "",
             "![Win rate by level](levels.png)", "",
             "The curve: the win rate (0 at the bottom, 100 %% at the top) by level (1 at the left, %d at the "
             "right; a thin line every 10 levels); the red lines are the 30 %% and 95 %% marks." % max(rows or [0]),
             ""] + episode_summary(rows) + [""] + TUNING_NOTE + [
             "## Every level", "",
             "| level | runs | win rate | health left | taps | stars | 3★ | notes |",
             "|---:|---:|---:|---:|---:|---:|---:|---|"]
    for level in sorted(rows):
        row = rows[level]
        rate = row["wins"] / row["runs"] if row["runs"] else 0.0
        lines.append("| %d | %d | %.0f %% | %.1f | %.1f | %.2f | %s | %s |" % (
            level, row["runs"], 100 * rate, mean(row["health"]), mean(row["taps"]), mean(row["stars"]),
            "%.0f %%" % (100 * row["stars"].count(3) / len(row["stars"])) if row["stars"] else "–",
            "; ".join(row["errors"])))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_plot(svg_path, png_path, rows):
    w, h, left, bottom, top, right = 1000, 420, 60, 50, 20, 20
    levels = sorted(rows)
    if not levels:
        return
    lo, hi = levels[0], max(levels[-1], levels[0] + 1)

    def x(level):
        return left + (level - lo) * (w - left - right) / (hi - lo)

    def y(rate):
        return h - bottom - rate * (h - top - bottom)

    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
             '<rect width="%d" height="%d" fill="#ffffff"/>' % (w, h)]
    for rate in (0, 0.3, 0.5, 0.95, 1):
        colour = "#e08080" if rate in (0.3, 0.95) else "#dddddd"
        parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="%s" stroke-width="1.5"/>' % (
            left, y(rate), w - right, y(rate), colour))
    for level in range(((lo + 9) // 10) * 10, hi + 1, 10):
        parts.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#eeeeee" stroke-width="1"/>' % (
            x(level), top, x(level), h - bottom))
    points = []
    for level in levels:
        row = rows[level]
        rate = row["wins"] / row["runs"] if row["runs"] else 0.0
        points.append("%.1f,%.1f" % (x(level), y(rate)))
    parts.append('<polyline points="%s" fill="none" stroke="#4a6cf7" stroke-width="2.5"/>' % " ".join(points))
    for p in points:
        cx, cy = p.split(",")
        parts.append('<circle cx="%s" cy="%s" r="2.5" fill="#2a3c9e"/>' % (cx, cy))
    parts.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#333333" stroke-width="2"/>' % (
        left, h - bottom, w - right, h - bottom))
    parts.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#333333" stroke-width="2"/>' % (
        left, top, left, h - bottom))
    parts.append("</svg>\n")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    for build in ("release", "debug"):
        tool = os.path.join(ROOT, "build", build, "tussle_svg_png")
        if os.path.exists(tool):
            subprocess.run([tool, svg_path, str(w), str(h), png_path], check=True)
            return
    print("level_bot: no build/*/tussle_svg_png; the plot stays as " + svg_path, file=sys.stderr)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "tussle"))
    ap.add_argument("--levels", type=levels_arg, default=list(range(1, 201)))
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--taps", type=int, default=400)
    ap.add_argument("--lookahead", type=int, default=0,
                    help="play out the K best-rated taps on copies of the game before each tap (0: off)")
    ap.add_argument("--timeout", type=int, default=600, help="seconds one run may take")
    ap.add_argument("--report", default=os.path.join(ROOT, "docs", "levels.md"))
    ap.add_argument("--plot", default=os.path.join(ROOT, "docs", "levels.png"))
    ap.add_argument("--dump", help="also write every run's result to this JSON file (tools/tune_levels.py reads it)")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        print("level_bot: no game at %s (build it first: cmake --preset release && cmake --build --preset release)"
              % args.game, file=sys.stderr)
        return 2
    if not 0 <= args.lookahead <= 32:
        print("level_bot: --lookahead runs from 0 to 32", file=sys.stderr)
        return 2
    if args.seeds < 1:
        print("level_bot: --seeds must be at least 1", file=sys.stderr)
        return 2
    work = [(level, seed) for level in args.levels for seed in range(1, args.seeds + 1)]
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(play, args.game, level, seed, args.taps, args.timeout, args.lookahead) for level, seed in work]
        for n, fut in enumerate(concurrent.futures.as_completed(futures), 1):
            results.append(fut.result())
            if n % 50 == 0 or n == len(work):
                print("level_bot: %d of %d runs" % (n, len(work)), file=sys.stderr)
    if args.dump:
        with open(args.dump, "w", encoding="utf-8") as f:
            json.dump({"seeds": args.seeds, "game": args.game, "lookahead": args.lookahead,
                       "results": sorted(results, key=lambda r: r[:2])}, f)
    rows = summarise(results)
    write_report(args.report, rows, args.seeds, args.game, args.lookahead)
    write_plot(os.path.splitext(args.plot)[0] + ".svg", args.plot, rows)
    failed = sum(len(r["errors"]) for r in rows.values())
    print("level_bot: %d runs, %d wins, %d failed runs; report in %s" % (
        len(results), sum(r["wins"] for r in rows.values()), failed, os.path.relpath(args.report, ROOT)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
