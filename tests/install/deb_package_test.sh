#!/usr/bin/env bash
# Builds the Debian package with cpack, checks it with lintian (no error may remain), unpacks it
# into a temporary root (dpkg -x: nothing on the machine changes) and plays from there: the bot
# wins level-1 headless, and the title is drawn offscreen, with no warning or error line. Also
# checks that the desktop files sit where a desktop looks for them and that every library the
# package depends on is a package this machine has.
# Usage: deb_package_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build="$1" work="$2"
rm -rf "$work"
mkdir -p "$work"
fail=0
say() { echo "FAIL: $*"; fail=1; }

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack could not make the package"; exit 1; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FAIL: no single .deb in $work/out"; exit 1; }
deb="${debs[0]}"

if ! command -v lintian >/dev/null; then
  say "lintian is missing (scripts/deps.sh --tests installs it)"
elif ! lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log"; say "lintian reports errors"
fi

# Every dependency dpkg-shlibdeps found must be a package this machine has, or one an installed
# package provides (libspdlog's fmt variant is such a name): the game runs here.
deps=$(dpkg-deb -f "$deb" Depends)
[[ -n "$deps" ]] || say "the package depends on nothing: its libraries were not read"
have=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Provides}\n' |
       awk '$1 == "ii" { $1 = ""; print }' | tr ' ,' '\n\n' | sed 's/:.*//; /^$/d; /^[(=<>]/d' |
       sort -u)
while read -r dep; do
  name="${dep%% *}"
  grep -qx -- "$name" <<<"$have" || say "dependency $name is not installed here"
done < <(tr ',' '\n' <<<"$deps" | sed 's/^ *//; s/ *|.*//')

root="$work/root"
dpkg -x "$deb" "$root"
game="$root/usr/games/tincan"
for f in usr/games/tincan usr/share/tincan/content/scenes/level-1.json \
         usr/share/applications/tincan.desktop usr/share/metainfo/com.tincanalley.game.metainfo.xml \
         usr/share/man/man6/tincan.6.gz usr/share/doc/tincan/copyright \
         usr/share/doc/tincan/changelog.gz; do
  [[ -e "$root/$f" ]] || say "/$f is not in the package"
done
for size in 16 22 24 32 48 64 128 256; do
  [[ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/tincan.png" ]] ||
    say "no ${size}x${size} icon"
done
grep -qx 'Exec=tincan' "$root/usr/share/applications/tincan.desktop" || say "the entry does not start tincan"
grep -qx 'Icon=tincan' "$root/usr/share/applications/tincan.desktop" || say "the entry names another icon"

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
data="$work/data"
run() {
  local rc=0
  "$game" --data-dir "$data" "$@" >"$work/out.txt" 2>"$work/log.txt" || rc=$?
  if ((rc != 0)); then
    say "tincan $* exited with $rc"; cat "$work/log.txt"; return
  fi
  if grep -Ei '\[(warning|error|critical)\]|missing|not found' "$work/log.txt"; then
    say "tincan $* logged the lines above"
  fi
}
run --headless --scene level-1 --autoplay
grep -q '"result":"won"' "$work/out.txt" || { say "the bot did not win level-1:"; cat "$work/out.txt"; }
run --scene TitleScene --screen 270x585 --screenshot "$work/title.png" --at-frame 20
[[ -s "$work/title.png" ]] || say "the title was not drawn"
# It read the package's tree, not the repository's: the developer-only demo scene is unknown.
"$game" --headless --data-dir "$data" --scene demo --frames 5 >/dev/null 2>"$work/log.txt" || true
grep -q 'No scene "demo"' "$work/log.txt" || say "the packaged game found the demo scene"
exit $fail
