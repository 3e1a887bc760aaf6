#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, preset "fuzz") and runs each for a
# given time, several at once, then says how many inputs each ran and where
# any finding went. See fuzz/README.md.
#
#   scripts/fuzz.sh [--time SECONDS] [--jobs N] [--build-only] [TARGET...]
#
#   --time SECONDS  how long each target runs (default 600)
#   --jobs N        how many targets run at the same time (default: half the cores)
#   --build-only    build the targets, run nothing
#   TARGET...       the targets to run (default: all, see fuzz/fuzz_*.cpp)
#
# Each run keeps its state under build/fuzz/runs/<target>/: "corpus/" the
# inputs it found interesting (read again by the next run), "findings/" the
# inputs that crashed, hung, leaked or broke a rule, and "log.txt". Exits 1
# when any run found something.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=600
jobs=$(( ($(nproc) + 1) / 2 ))
build_only=0
targets=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --time) seconds="${2:?--time needs seconds}"; shift 2 ;;
    --jobs) jobs="${2:?--jobs needs a number}"; shift 2 ;;
    --build-only) build_only=1; shift ;;
    -h | --help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz: unknown option $1 (try --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
if ! [[ "$seconds" =~ ^[0-9]+$ && "$jobs" =~ ^[0-9]+$ && "$jobs" -ge 1 ]]; then
    echo "fuzz: --time and --jobs need whole numbers (jobs at least 1)" >&2
    exit 2
fi

# The build's own packages, then clang and libFuzzer's runtime (Debian ships
# the runtime apart from the compiler).
scripts/deps.sh
fuzz_packages=(clang libclang-rt-14-dev)
missing=()
for pkg in "${fuzz_packages[@]}"; do
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    if [[ "$(id -u)" -eq 0 ]]; then
        echo "fuzz: installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "fuzz: these Debian packages are missing: ${missing[*]}" >&2
        echo "fuzz: install them with: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

if [[ ${#targets[@]} -eq 0 ]]; then
    for source in fuzz/fuzz_*.cpp; do
        name="$(basename "$source" .cpp)"
        targets+=("${name#fuzz_}")
    done
fi
for t in "${targets[@]}"; do
    if [[ ! -f "fuzz/fuzz_$t.cpp" ]]; then
        echo "fuzz: no target $t (fuzz/fuzz_$t.cpp)" >&2
        exit 2
    fi
done

cmake --preset fuzz
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "fuzz_$t"); done
cmake --build --preset fuzz -j "$jobs" "${build_targets[@]}"
[[ "$build_only" -eq 1 ]] && exit 0

runs="build/fuzz/runs"
run_one() {
    local t="$1"
    local dir="$runs/$t"
    mkdir -p "$dir/corpus" "$dir/findings"
    local options=(
        -max_total_time="$seconds"
        -timeout=10            # one input running longer is a hang
        -rss_limit_mb=2048     # and growing past this is a finding too
        -print_final_stats=1
        -artifact_prefix="$dir/findings/"
    )
    [[ -f "fuzz/dict/$t.dict" ]] && options+=(-dict="fuzz/dict/$t.dict")
    # New inputs go to the first folder; the seeds in fuzz/corpus are only read.
    "build/fuzz/fuzz_$t" "${options[@]}" "$dir/corpus" "fuzz/corpus/$t" >"$dir/log.txt" 2>&1 || true
}

echo "fuzz: running ${#targets[@]} targets for ${seconds} s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
    if [[ "$running" -ge "$jobs" ]]; then
        wait -n || true
        running=$((running - 1))
    fi
    echo "fuzz: $t started"
    run_one "$t" &
    running=$((running + 1))
done
wait

found=0
printf '\n%-16s %14s %8s  %s\n' "target" "inputs" "corpus" "findings"
for t in "${targets[@]}"; do
    dir="$runs/$t"
    inputs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$dir/log.txt" | tail -1 | awk '{print $2}')"
    corpus="$(find "$dir/corpus" -type f | wc -l)"
    findings="$(find "$dir/findings" -type f | wc -l)"
    note="none"
    if [[ "$findings" -gt 0 ]]; then
        note="$findings in $dir/findings/ (see $dir/log.txt)"
        found=1
    elif [[ -z "$inputs" ]]; then
        note="the run did not finish: see $dir/log.txt"
        found=1
    fi
    printf '%-16s %14s %8s  %s\n' "$t" "${inputs:-?}" "$corpus" "$note"
done
if [[ "$found" -eq 1 ]]; then
    echo
    echo "fuzz: replay a finding with build/fuzz/fuzz_<target> FILE; once mended, keep it as"
    echo "fuzz: fuzz/corpus/<target>/found_<what> so the FuzzCorpus test replays it on every build"
fi
exit "$found"
