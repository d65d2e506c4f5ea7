#!/usr/bin/env bash
# The game as a web page, built with Debian's emscripten for WebAssembly and WebGL 2.
#   bash scripts/web.sh          installs what is missing, builds into build-web/, serves it on
#                                http://localhost:8080/emberclash.html (EMBER_WEB_PORT to change)
#   bash scripts/web.sh build    only builds
#   bash scripts/web.sh test     builds, then plays the page in headless Chromium (tests/web)
# The libraries the page links are built once from Debian's source packages into build-web/deps;
# later builds reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."
action="${1:-serve}"
root="$PWD/build-web"
jobs="${EMBER_WEB_JOBS:-8}"

bash scripts/install-deps.sh web
export NODE_PATH=/usr/share/nodejs  # emscripten's own JavaScript needs Debian's node modules

EMBER_WEB_JOBS="$jobs" bash scripts/web/deps.sh "$root/deps"

# The header-only libraries, each linked in on its own: the whole of /usr/include would put the
# system's C library headers ahead of emscripten's.
headers="$root/headers"
mkdir -p "$headers"
for library in glm fmt nlohmann CLI stb; do
  ln -sfn "/usr/include/$library" "$headers/$library"
done

emcmake cmake -S . -B "$root/game" -DCMAKE_BUILD_TYPE=Release \
  -DEMBER_TESTS=OFF -DEMBER_BENCH=OFF \
  -DEMBER_WEB_PREFIX="$root/deps" -DEMBER_WEB_HEADERS="$headers" \
  -DCMAKE_FIND_ROOT_PATH="$root/deps" >/dev/null
cmake --build "$root/game" -j"$jobs" --target emberclash

case "$action" in
  build) ;;
  serve)
    port="${EMBER_WEB_PORT:-8080}"
    echo "open http://localhost:$port/emberclash.html (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/game"
    ;;
  test)
    exec bash tests/web/run_browser_test.sh "$root/game" "${EMBER_DESKTOP_PROGRAM:-$PWD/build/emberclash}"
    ;;
  *)
    echo "usage: bash scripts/web.sh [serve|build|test]" >&2
    exit 2
    ;;
esac
