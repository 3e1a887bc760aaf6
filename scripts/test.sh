#!/usr/bin/env bash
# Checks formatting and the generated assets, then builds the debug
# configuration and runs every test. With CI=true the sanitizer
# configuration is built and tested as well.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/deps.sh
scripts/check.sh
jobs="$(nproc)"

# Two runs building the same folders at once corrupt each other's build;
# a second run waits for the first.
mkdir -p build
exec 9>build/.test.lock
flock 9

run_preset() {
    local preset="$1"
    shift
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs" "$@"
}

if [[ "${CI:-}" == "true" ]]; then
    # The sanitizer run plays every shipped level; the debug run need not
    # play them all again.
    run_preset debug -E '^Shipped/EveryLevel'
    run_preset asan
else
    run_preset debug
fi
