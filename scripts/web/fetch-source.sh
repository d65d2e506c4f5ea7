#!/usr/bin/env bash
# Fetches one Debian source package into DIR with an apt configuration of our own, so the
# machine's apt sources stay as they are: our copy of the binary sources, turned into deb-src.
# usage: fetch-source.sh PACKAGE DIR
set -euo pipefail
package="$1"
dir="$2"
apt_dir="$dir/.apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: > "$apt_dir/sources.list"
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -e "$sources" ] || continue
  sed 's/^Types:.*$/Types: deb-src/' "$sources" > "$apt_dir/sources.list.d/$(basename "$sources")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list"
fi
apt_options=(
  -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
  -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)
if [ ! -f "$apt_dir/updated" ]; then
  apt-get "${apt_options[@]}" update -qq
  touch "$apt_dir/updated"
fi
cd "$dir"
apt-get "${apt_options[@]}" source -qq --download-only "$package"
