#!/usr/bin/env bash
# The game as a web page, built with Debian's emscripten for WebAssembly and WebGL 2.
#   bash scripts/web.sh          installs what is missing, builds into build-web/, serves it on
#                                http://localhost:8080/emberclash.html (EMBER_WEB_PORT to change)
#                                with web/serve.mjs: compressed files, cache validators
#   bash scripts/web.sh build    only builds
#   bash scripts/web.sh test     builds, runs the navigation tests against the browser's backend
#                                under Node, then plays the page in headless Chromium as a phone
#                                (tests/web)
#   bash scripts/web.sh lighthouse  builds, serves, and audits the page with Lighthouse's mobile
#                                run (web/lighthouse pins it); not part of the tests
# The page's home-screen icons are painted by the desktop program (EMBER_DESKTOP_PROGRAM,
# build/emberclash by default), which the browser test needs as well.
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
ln -sfn /usr/include/qoi.h "$headers/qoi.h"  # a single header, not a folder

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
game="$root/game"
mkdir -p "$game/nav"
cp -p "$port/core/dist/index.mjs" "$game/nav/core.js"
cp -p "$port/wasm/dist/recast-navigation.wasm.js" "$port/wasm/dist/recast-navigation.wasm.wasm" "$game/nav/"

# The home-screen icons, painted by the program as the desktop's icon is.
desktop="${EMBER_DESKTOP_PROGRAM:-$PWD/build/emberclash}"
if [ ! -x "$desktop" ]; then
  echo "web: the desktop program ($desktop) paints the page's icons; build it first (scripts/build.sh)" >&2
  exit 2
fi
for size in 192 512; do
  "$desktop" --write-icon "$game/icon-$size.png" --icon-size "$size"
done

# The service worker keeps these files for offline play, under a version that is their digest:
# any change to any of them is a new worker, which replaces the kept copies.
page_files=(emberclash.html emberclash.js emberclash.wasm emberclash.data page.js manifest.webmanifest
            icon-192.png icon-512.png nav/core.js nav/recast-navigation.wasm.js nav/recast-navigation.wasm.wasm)
version="$(cd "$game" && cat "${page_files[@]}" | sha256sum | cut -c1-16)"
files_json="$(printf '"%s",' "${page_files[@]}")"
sed -e "s/@EMBER_VERSION@/$version/" -e "s|@EMBER_FILES@|[${files_json%,}]|" web/sw.js > "$game/sw.js.new"
cmp -s "$game/sw.js.new" "$game/sw.js" && rm "$game/sw.js.new" || mv "$game/sw.js.new" "$game/sw.js"
node web/precompress.mjs "$game" "${page_files[@]}" sw.js

case "$action" in
  build) ;;
  serve)
    exec node web/serve.mjs "$game" "${EMBER_WEB_PORT:-8080}"
    ;;
  test)
    cmake --build "$game" -j"$jobs" --target ember_nav_check
    bash tests/web/run_nav_check.sh "$game/ember_nav_check.js" "$port"
    exec bash tests/web/run_browser_test.sh "$game" "$desktop"
    ;;
  lighthouse)
    exec bash tests/web/run_lighthouse.sh "$game" "$root/lighthouse"
    ;;
  *)
    echo "usage: bash scripts/web.sh [serve|build|test|lighthouse]" >&2
    exit 2
    ;;
esac
