#!/usr/bin/env bash
# Installs what building, playing and testing Emberclash needs on Debian 12 (run as root).
# Packages already present are left alone, so a second run is quick and needs no network.
# `--fuzz` adds clang and its libFuzzer runtime, which only scripts/fuzz.sh needs.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libglm-dev libfmt-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev libqoi-dev libbullet-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  dpkg-dev file lintian appstream desktop-file-utils
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

# `install-deps.sh web` adds what the web page needs (scripts/web.sh): the compiler, the tools
# that fetch and unpack Debian's source packages and generate SQLite's single file, the browser,
# and npm for the navigation port (Debian's, unless a Node.js that brings its own is installed).
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten dpkg-dev tcl chromium python3)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
