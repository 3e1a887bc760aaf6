#!/usr/bin/env bash
# Formats the C++ sources under src/, tests/, bench/ and fuzz/ in place with
# the house style of .clang-format. With --check it changes nothing, lists
# the files that differ from that style and exits 1 when there are any.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=fix
if [[ "${1:-}" == "--check" ]]; then
    mode=check
elif [[ $# -gt 0 ]]; then
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
fi

# The style is pinned to the clang-format of Debian 12 (version 14); other
# versions break some lines differently.
tool=""
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1; then
        tool="$candidate"
        break
    fi
done
if [[ -z "$tool" ]]; then
    echo "format: clang-format is not installed (Debian package clang-format)" >&2
    exit 1
fi

mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- \
    'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' 'bench/*.hpp' 'fuzz/*.cpp' 'fuzz/*.hpp')

if [[ "$mode" == fix ]]; then
    printf '%s\0' "${files[@]}" | xargs -0 -r -P "$(nproc)" -n 16 "$tool" -i
    exit 0
fi

mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -r -P "$(nproc)" -n 1 \
    sh -c '"$0" --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' "$tool" | sort)
if [[ ${#bad[@]} -gt 0 ]]; then
    echo "format: these files differ from the house style (run scripts/format.sh):" >&2
    printf '    %s\n' "${bad[@]}" >&2
    exit 1
fi
