#!/usr/bin/env bash
# Makes the Debian package of a built tree and checks it with lintian: any error (E:) or warning
# (W:) fails the run. Information lines (I:) are printed and allowed.
#   bash scripts/package.sh [BUILD_DIR]    (default: build)
set -euo pipefail
dir=$(cd "${1:-build}" && pwd)
rm -f "$dir"/emberclash_*.deb
(cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
package=("$dir"/emberclash_*.deb)
echo "lintian ${package[0]}"
# lintian warns once that it runs as root (CI does): that line is no finding about the package
report=$(lintian --display-info "${package[0]}" 2>&1 | grep -v '^running with root privileges is not recommended!$' || true)
[ -z "$report" ] || printf '%s\n' "$report"
if printf '%s\n' "$report" | grep -q '^[EW]: '; then
  echo "lintian found errors or warnings in the package" >&2
  exit 1
fi
echo "lintian: no error and no warning"
