#!/usr/bin/env bash
# Every figure of the project in one table: installs what is missing, builds the Release tree
# (build-release/) and runs each benchmark, its peers beside it, and the game headless and in a
# virtual window.
#   bash bench/run.sh [--json FILE] [--cores 0,1] [--runs N]
# --cores: the processors to use (default 0,1): one-core figures take the first, window figures
# all of them. --runs: runs or pairs per figure (default 5); medians are printed. Exit status 1
# when a figure misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then bash scripts/install-deps.sh; fi
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# -O2 as the other trees (g++ 12's -O3 warns falsely of dangling pointers, and -Werror is on).
bash scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DEMBER_TESTS=OFF \
  "${launcher[@]}"
exec python3 bench/figures.py --build build-release "$@"
