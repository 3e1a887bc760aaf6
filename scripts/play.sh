#!/usr/bin/env bash
# Builds the release configuration and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/tussle "$@"
