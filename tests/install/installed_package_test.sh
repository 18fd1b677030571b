#!/usr/bin/env bash
# The Debian package as a player gets it: built from the game build, unpacked into a temporary
# root, its launcher entry and metainfo checked, and campaign level 1 won by the unpacked program
# with nothing pointing back at the source tree.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$("$src/scripts/build-deb" 2>"$tmp/build.log" | tail -n1) || { cat "$tmp/build.log" >&2; fail "build-deb"; }
echo "package: $deb"

# Runtime packages, never the -dev ones the build needs.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for want in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d libsqlite3-0 \
            libfontconfig1 fonts-dejavu-core; do
  [[ "$depends" == *"$want"* ]] || fail "Depends lacks $want"
done
[[ "$depends" != *"-dev"* ]] || fail "Depends names a -dev package"

dpkg -x "$deb" "$tmp/unpacked"
id=org.vexlor.Vexlor
for f in usr/bin/vexlor usr/share/vexlor/project.json usr/share/vexlor/scenes/Level_1.json \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$tmp/unpacked/$f" ] || fail "package lacks /$f"
done
desktop-file-validate "$tmp/unpacked/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$tmp/unpacked/usr/share/metainfo/$id.metainfo.xml"

# Move the tree away from where it was unpacked, and give the program an empty home and empty
# XDG data folders, so the only assets it can find are the ones beside it.
mv "$tmp/unpacked" "$tmp/root"
mkdir -p "$tmp/home" "$tmp/none"
run() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_DATA_DIRS="$tmp/none" \
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$tmp/root/usr/bin/vexlor" "$@"
}
status=0
run --headless --seed 3 --data-dir "$tmp/data" --level 1 --frames 3600 --report \
    --input "$tmp/root/usr/share/vexlor/levels/solutions/Level_1.jsonl" >"$tmp/report.json" 2>"$tmp/stderr.txt" ||
  status=$?
[ "$status" -eq 0 ] || { cat "$tmp/stderr.txt" >&2; fail "the installed program exited with $status"; }
report=$(cat "$tmp/report.json")
echo "report: $report"
for want in '"Victory":1' '"scene":"Home"' '"errors":0' '"LevelUnlock":1'; do
  [[ "$report" == *"$want"* ]] || fail "report lacks $want"
done

# Without its share/vexlor the program must say where it looked and stop, not fall back on the
# source tree it was built from.
mv "$tmp/root/usr/share/vexlor" "$tmp/assets-away"
status=0
run --headless --frames 1 2>"$tmp/stderr.txt" || status=$?
err=$(cat "$tmp/stderr.txt")
echo "without assets: status $status: $err"
[ "$status" -eq 2 ] || fail "a missing assets folder exits with $status, not 2"
[[ "$err" == *"$tmp/root/usr/share/vexlor"* ]] || fail "the message does not name the folder looked in"
[[ "$err" != *"$src"* ]] || fail "the installed program looked in the source tree"
[ "$(wc -l <"$tmp/stderr.txt")" -eq 1 ] || fail "the message is not one line"
echo "ok"
