#!/usr/bin/env bash
# The game as a web page, built with Debian's emscripten for WebAssembly and WebGL 2.
#   bash scripts/web.sh          installs what is missing, builds into build-web/, serves it on
#                                http://localhost:8080/emberclash.html (EMBER_WEB_PORT to change)
#   bash scripts/web.sh build    only builds
#   bash scripts/web.sh test     builds, runs the navigation tests against the browser's backend
#                                under Node, then plays the page in headless Chromium (tests/web)
# The libraries the page links are built once from Debian's source packages into build-web/deps,
# and the navigation port is installed from npm into build-web/npm (web/npm holds its pinned
# versions and lock file); later builds reuse both.
set -euo pipefail
cd "$(dirname "$0")/.."
action="${1:-serve}"
root="$PWD/build-web"
jobs="${EMBER_WEB_JOBS:-8}"

bash scripts/install-deps.sh web
export NODE_PATH=/usr/share/nodejs  # emscripten's own JavaScript needs Debian's node modules

EMBER_WEB_JOBS="$jobs" bash scripts/web/deps.sh "$root/deps"

# The navigation port, exactly as the lock file pins it; installed again only when that changes.
npm_root="$root/npm"
if ! cmp -s web/npm/package-lock.json "$npm_root/package-lock.json" || [ ! -d "$npm_root/node_modules" ]; then
  rm -rf "$npm_root"
  mkdir -p "$npm_root"
  cp web/npm/package.json web/npm/package-lock.json "$npm_root/"
  (cd "$npm_root" && npm ci --ignore-scripts --no-audit --no-fund >/dev/null)
fi
port="$npm_root/node_modules/@recast-navigation"

# The header-only libraries, each linked in on its own: the whole of /usr/include would put the
# system's C library headers ahead of emscripten's.
headers="$root/headers"
mkdir -p "$headers"
for library in glm fmt nlohmann CLI stb; do
  ln -sfn "/usr/include/$library" "$headers/$library"
done

# The test run treats warnings as errors, as the desktop test trees do.
werror=()
[ "$action" = test ] && werror=(-DEMBER_WERROR=ON)
emcmake cmake -S . -B "$root/game" -DCMAKE_BUILD_TYPE=Release "${werror[@]}" \
  -DEMBER_TESTS=OFF -DEMBER_BENCH=OFF \
  -DEMBER_WEB_PREFIX="$root/deps" -DEMBER_WEB_HEADERS="$headers" \
  -DCMAKE_FIND_ROOT_PATH="$root/deps" >/dev/null
cmake --build "$root/game" -j"$jobs" --target emberclash
# The page loads the port from nav/ beside it: its JavaScript and its WebAssembly apart, so the
# browser compiles the WebAssembly while it downloads.
mkdir -p "$root/game/nav"
cp "$port/core/dist/index.mjs" "$root/game/nav/core.js"
cp "$port/wasm/dist/recast-navigation.wasm.js" "$port/wasm/dist/recast-navigation.wasm.wasm" "$root/game/nav/"

case "$action" in
  build) ;;
  serve)
    port="${EMBER_WEB_PORT:-8080}"
    echo "open http://localhost:$port/emberclash.html (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/game"
    ;;
  test)
    cmake --build "$root/game" -j"$jobs" --target ember_nav_check
    bash tests/web/run_nav_check.sh "$root/game/ember_nav_check.js" "$port"
    exec bash tests/web/run_browser_test.sh "$root/game" "${EMBER_DESKTOP_PROGRAM:-$PWD/build/emberclash}"
    ;;
  *)
    echo "usage: bash scripts/web.sh [serve|build|test]" >&2
    exit 2
    ;;
esac
