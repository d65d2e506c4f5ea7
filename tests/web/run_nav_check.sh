#!/usr/bin/env bash
# The navigation tests built for WebAssembly (ember_nav_check, web/nav_check.cmake), run under
# Node against the browser's backend and the navigation port installed from npm.
# usage: run_nav_check.sh CHECK_SCRIPT PORT_FOLDER   (PORT_FOLDER: node_modules/@recast-navigation)
set -euo pipefail
check="$(realpath "$1")"
port="$(realpath "$2")"
export NODE_PATH=/usr/share/nodejs
EMBER_NAV_CORE="$port/core/dist/index.mjs" \
EMBER_NAV_WASM="$port/wasm/dist/recast-navigation.wasm-compat.js" \
  node --no-experimental-fetch "$check"
