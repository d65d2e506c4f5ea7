#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DEMBER_TESTS=OFF -DEMBER_BENCH=OFF
exec ./build/emberclash "$@"
