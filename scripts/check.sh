#!/usr/bin/env bash
# Checks what needs no build: the C++ sources are in the house style, and
# every generated asset that is committed is exactly what its generator
# writes. Runs every check, names each one that fails and exits 1 if any did.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

failed=()
run_check() {
    local name="$1"
    shift
    if ! "$@"; then
        failed+=("$name")
    fi
}

run_check "formatting (fix: scripts/format.sh)" scripts/format.sh --check
run_check "art and templates (fix: python3 tools/make_art.py)" python3 tools/make_art.py --check
run_check "levels (fix: python3 tools/make_levels.py)" python3 tools/make_levels.py --check

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "check: failed:" >&2
    printf '    %s\n' "${failed[@]}" >&2
    echo "check: a committed generated file differs from what its generator writes, or a source file is" \
        "unformatted; run the fix named above and commit the result" >&2
    exit 1
fi
echo "check: formatting, art and levels are in step"
