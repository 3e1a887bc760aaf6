#!/usr/bin/env bash
# What the window build costs on a board waiting for a tap: the CPU it takes
# over a stretch of seconds (all its threads, from /proc) and its peak memory.
#
#   scripts/window_cost.sh [--level N] [--settle S] [--seconds S] [--binary PATH]
#
# The game starts on a fresh data folder with `--level N` (default 10), gets
# --settle seconds (default 8) to open the level and fill the board, and is
# then measured for --seconds (default 10) while nobody touches it. It runs
# on $DISPLAY; without one it starts a virtual X server (Xvfb, Debian package
# `xvfb`) for the run. The environment passes through, so renderers can be
# compared side by side:
#
#   scripts/window_cost.sh                                # the renderer the game picks
#   SDL_RENDER_DRIVER=software scripts/window_cost.sh     # SDL's software renderer
#   SDL_RENDER_DRIVER=opengl scripts/window_cost.sh       # OpenGL (Mesa's llvmpipe without a GPU)
#
# The binary defaults to build/release/tussle (cmake --preset release &&
# cmake --build --preset release).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

level=10
settle=8
seconds=10
binary=build/release/tussle
while [[ $# -gt 0 ]]; do
    case "$1" in
    --level) level="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    -h | --help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "window_cost: unknown argument $1 (see --help)" >&2; exit 2 ;;
    esac
done
for value in "$level" "$settle" "$seconds"; do
    [[ "$value" =~ ^[0-9]+$ ]] || { echo "window_cost: $value is not a whole number" >&2; exit 2; }
done
[[ -x "$binary" ]] || { echo "window_cost: no game at $binary (build the release preset first)" >&2; exit 2; }

data="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$data"
}
trap cleanup EXIT

if [[ -z "${DISPLAY:-}" ]]; then
    command -v Xvfb > /dev/null || { echo "window_cost: no DISPLAY and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
    display=90
    while [[ -e "/tmp/.X11-unix/X$display" || -e "/tmp/.X$display-lock" ]]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$display" ]] && break; sleep 0.1; done
    export DISPLAY=":$display"
fi

"$binary" --data-dir "$data" --level "$level" > "$data/run.log" 2>&1 &
game_pid=$!
sleep "$settle"
kill -0 "$game_pid" 2> /dev/null || { echo "window_cost: the game stopped; its log:" >&2; cat "$data/run.log" >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
start="$(date +%s.%N)"
sleep "$seconds"
after="$(ticks)"
end="$(date +%s.%N)"
peak_kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")"
renderer="$(grep -o 'video: [^;]*;[^)]*' "$data/run.log" | head -1 || true)"

awk -v t=$((after - before)) -v hz="$hz" -v s0="$start" -v s1="$end" -v kb="$peak_kb" -v level="$level" \
    -v drv="${SDL_RENDER_DRIVER:-unset}" -v note="$renderer" 'BEGIN {
    wall = s1 - s0; cpu = t / hz
    printf "level %d, SDL_RENDER_DRIVER=%s%s\n", level, drv, (note != "" ? " [" note "]" : "")
    printf "idle CPU: %.1f %% of one core (%.2f CPU-seconds over %.1f s)\n", 100 * cpu / wall, cpu, wall
    printf "peak memory: %.1f MB (VmHWM)\n", kb / 1024
}'
