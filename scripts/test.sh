#!/usr/bin/env bash
# Checks formatting and the generated assets, then builds the debug
# configuration and runs every test. With CI=true the sanitizer
# configuration is built and tested in its place.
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
    local configure=()
    while [[ $# -gt 0 && "$1" == -D* ]]; do
        configure+=("$1")
        shift
    done
    cmake --preset "$preset" "${configure[@]}"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs" "$@"
}

if [[ "${CI:-}" == "true" ]]; then
    # The sanitizer build is a debug build with the sanitizers on: it runs
    # every test the debug build runs, and plays every shipped level, so a
    # debug run would only repeat it and double the build. The benchmarks
    # are built too, so a change that breaks them still fails.
    run_preset asan -DTUSSLE_BUILD_BENCH=ON
else
    run_preset debug
fi
