#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays the installed game from
# a folder far from the source tree: it must find its assets beside its
# program, and the menu entry and icons must be where a desktop looks.
#
#   installed_game_test.sh BUILD_DIR
set -euo pipefail
build="${1:?the build folder}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tussle share/applications/tussle.desktop share/icons/hicolor/scalable/apps/tussle.svg \
         share/icons/hicolor/48x48/apps/tussle.png share/icons/hicolor/256x256/apps/tussle.png \
         share/tussle/assets/scenes/Start.json share/tussle/assets/texts/EN.json; do
    [[ -s "$prefix/$f" ]] || { echo "install: $f is missing"; exit 1; }
done
grep -qx 'Exec=tussle' "$prefix/share/applications/tussle.desktop" || { echo "install: the menu entry runs no tussle"; exit 1; }
grep -qx 'Icon=tussle' "$prefix/share/applications/tussle.desktop" || { echo "install: the menu entry names no icon"; exit 1; }

# Run from / so nothing is found through the working folder; the log names
# the assets folder the game read.
data="$scratch/data"
(cd / && "$prefix/bin/tussle" --headless --data-dir "$data" --frames 240) >/dev/null 2>&1 ||
    { echo "install: the installed game failed"; cat "$data/tussle.log" 2>/dev/null; exit 1; }
grep -qF "assets from $prefix/share/tussle/assets" "$data/tussle.log" ||
    { echo "install: the installed game did not read the installed assets:"; grep 'assets from' "$data/tussle.log"; exit 1; }
if grep -Eiq 'missing|not found|cannot' "$data/tussle.log"; then
    echo "install: the installed game logged missing content:"
    grep -Ei 'missing|not found|cannot' "$data/tussle.log"
    exit 1
fi
echo "install: the installed game plays from $prefix"
