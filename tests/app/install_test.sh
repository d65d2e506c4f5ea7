#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays a short game from there, far from the build and
# source trees: the installed program must find its own content. A copy of the program without
# content must say so and stop, unless --content-dir names a folder. The installed desktop entry
# and AppStream metadata must pass their validators, and the entry must start the installed program.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/emberclash-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "install test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
program=prefix/games/emberclash
for file in games/emberclash share/games/emberclash/content/units.json share/applications/emberclash.desktop \
    share/icons/hicolor/256x256/apps/emberclash.png share/man/man6/emberclash.6.gz \
    share/doc/emberclash/copyright share/doc/emberclash/changelog.gz; do
    [ -s "prefix/$file" ] || fail "the installation lacks $file"
done
metainfo=(prefix/share/metainfo/*.metainfo.xml)
[ -s "${metainfo[0]}" ] || fail "the installation lacks its AppStream metadata"
desktop-file-validate prefix/share/applications/emberclash.desktop || fail "the desktop entry does not validate"
# --no-net: the screenshots lie on the homepage, which a test does not fetch
appstreamcli validate --no-net "${metainfo[0]}" >validate.txt || fail "the AppStream metadata does not validate: $(cat validate.txt)"
grep -qx "Exec=$work/$program" prefix/share/applications/emberclash.desktop \
    || fail "the desktop entry does not start $work/$program: $(grep Exec prefix/share/applications/emberclash.desktop)"
[ "$(head -c 8 prefix/share/icons/hicolor/256x256/apps/emberclash.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || fail "the icon is not a PNG file"

cat >game.txt <<'SCRIPT'
frames 2
expect scene == "Game"
expect board.0 == "DragonLVL1"
state
SCRIPT

run() {  # run PROGRAM ARGS...: status, standard output and standard error into the work folder
    set +e
    "$@" --headless --script game.txt --data-dir "$work/data" >out.txt 2>err.txt
    status=$?
    set -e
}

run "$program"
[ "$status" -eq 0 ] || fail "the installed game exited with $status: $(cat err.txt)"
grep -q '^{.*"scene":"Game"' out.txt || fail "the installed game printed no state: $(cat out.txt)"

mkdir lonely
cp "$program" lonely/
run lonely/emberclash
[ "$status" -eq 2 ] || fail "a copy without content exited with $status, not 2"
grep -q 'no content folder' err.txt || fail "a copy without content did not say why: $(cat err.txt)"

run lonely/emberclash --content-dir "$work/prefix/share/games/emberclash/content"
[ "$status" -eq 0 ] || fail "--content-dir with the installed content exited with $status: $(cat err.txt)"

run lonely/emberclash --content-dir "$work/nowhere"
[ "$status" -eq 2 ] || fail "--content-dir naming no folder exited with $status, not 2"
grep -q 'nowhere' err.txt || fail "--content-dir naming no folder did not name it: $(cat err.txt)"
echo "install test: the installed game runs"
