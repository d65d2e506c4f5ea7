#!/bin/bash
# Makes docs/pictures/places.png, the contact sheet of the ten places: level K's battle, a few
# seconds in, for K = 1 … 10, five to a row with the place's name under each. Run from anywhere
# after building (build/emberclash); needs xvfb-run and chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game="$root/build/emberclash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=(Grassland Desert Snow Volcano Orchard Canyon Glacier Cinderpeak Highlands Oasis)
# The same army on every level: a few merged units, so the zones and the ground both show.
army='[{"entityName": "DragonLVL4", "indexInMerge": 1}, {"entityName": "MonsterLVL4", "indexInMerge": 2},
       {"entityName": "DragonLVL2", "indexInMerge": 3}, {"entityName": "MonsterLVL2", "indexInMerge": 4}]'
cells=""
for level in $(seq 1 10); do
    mkdir -p "$work/$level"
    printf '{"level": %d, "levelLoop": 0, "globalCurrentLevel": %d, "money": 0, "allEntity": %s}' "$level" "$level" "$army" |
        (cd "$work/$level" && "$game" save write SaveData.dat >/dev/null)
    (cd "$work/$level" && xvfb-run -a -s "-screen 0 360x640x24" "$game" --script "$root/docs/pictures/places.txt" \
        --data-dir . --seed 1 >/dev/null 2>&1)
    cells+="<figure><img src=\"$level/place.png\"><figcaption>$level · ${names[$((level - 1))]}</figcaption></figure>"
done
cat > "$work/places.html" <<HTML
<!doctype html><meta charset="utf-8">
<style>
  body { margin: 0; padding: 12px; background: #222; display: grid; grid-template-columns: repeat(5, 324px); gap: 12px; }
  figure { margin: 0; } img { display: block; width: 324px; height: 576px; }
  figcaption { color: #eee; font: bold 18px "DejaVu Sans", sans-serif; text-align: center; padding-top: 6px; }
</style>
$cells
HTML
chromium --headless --no-sandbox --hide-scrollbars --window-size=1692,1240 \
    --screenshot="$root/docs/pictures/places.png" "file://$work/places.html" >/dev/null 2>&1
echo "wrote docs/pictures/places.png"
