#!/usr/bin/env bash
# Audits the page in PAGE_FOLDER with Lighthouse's default mobile run (a phone's screen, slow 4G
# and a four times slower processor, all simulated), served as the README serves it
# (web/serve.mjs), and prints the four scores. Lighthouse is installed, as web/lighthouse's lock
# file pins it, into INSTALL_FOLDER; the reports land in PAGE_FOLDER/lighthouse/.
# usage: run_lighthouse.sh PAGE_FOLDER INSTALL_FOLDER   (scripts/web.sh lighthouse runs it)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_folder="$here/../../web"
page="$(realpath "$1")"
install="$(realpath -m "$2")"
if ! cmp -s "$source_folder/lighthouse/package-lock.json" "$install/package-lock.json" || [ ! -d "$install/node_modules" ]; then
  rm -rf "$install"
  mkdir -p "$install"
  cp "$source_folder/lighthouse/package.json" "$source_folder/lighthouse/package-lock.json" "$install/"
  (cd "$install" && npm ci --ignore-scripts --no-audit --no-fund >/dev/null)
fi
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
node "$source_folder/serve.mjs" "$page" "$port" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/emberclash.html" && break
  sleep 0.1
done
reports="$page/lighthouse"
mkdir -p "$reports"
chrome_flags="--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader"
[ "$(id -u)" = 0 ] && chrome_flags="$chrome_flags --no-sandbox"  # the sandbox refuses to run as root
CHROME_PATH="${CHROMIUM:-$(command -v chromium)}" "$install/node_modules/.bin/lighthouse" \
  "http://127.0.0.1:$port/emberclash.html" --quiet --chrome-flags="$chrome_flags" \
  --output=json --output=html --output-path="$reports/report" >/dev/null
node -e '
  const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  for (const category of Object.values(report.categories)) console.log(`lighthouse: ${category.title}: ${Math.round(category.score * 100)}`);
  for (const id of ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index"]) {
    const audit = report.audits[id];
    if (audit) console.log(`lighthouse:   ${audit.title}: ${audit.displayValue}`);
  }
  console.log(`lighthouse: the reports are in ${require("path").dirname(process.argv[1])}`);
' "$reports/report.report.json"
