#!/usr/bin/env bash
# Installs (as root) or names (otherwise) the Debian packages the build needs.
# Exits 0 when everything is present, 1 when packages are missing and this
# script may not install them.
set -euo pipefail

packages=(
    build-essential
    cmake
    ninja-build
    pkg-config
    libsdl2-dev
    libsdl2-image-dev
    libsdl2-ttf-dev
    nlohmann-json3-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libcurl4-openssl-dev
    fonts-dejavu-core
    fonts-noto-cjk
    python3
    clang-format
)

missing=()
for pkg in "${packages[@]}"; do
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    if [[ "$status" != "install ok installed" ]]; then
        missing+=("$pkg")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if [[ "$(id -u)" -eq 0 ]]; then
    echo "deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
    exit 0
fi

echo "deps: these Debian packages are missing: ${missing[*]}" >&2
echo "deps: install them with:" >&2
echo "    sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
exit 1
