#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed binary on the title, casual mode
# and a level: headless (the bot plays level-1) and drawn offscreen, since only a drawn frame loads
# textures. Any warning or error line (a missing scene, prefab, texture or sound) fails the test.
# A missing baked font is rebuilt silently from the system's TrueType file, so every generated
# asset is also checked for by name. The left-out demo scene must be unknown there, which shows
# the binary read its installed tree and not the repository's.
# Usage: installed_game_test.sh BUILD_DIR PREFIX
set -euo pipefail
build="$1" prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/bin/tincan"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

fail=0
run() {
  local log="$data/log"
  local rc=0
  "$game" --data-dir "$data" "$@" >"$data/out" 2>"$log" || rc=$?
  if ((rc != 0)); then
    echo "FAIL: tincan $* exited with $rc"; cat "$log"; fail=1; return
  fi
  if grep -Ei '\[(warning|error|critical)\]|missing|not found' "$log"; then
    echo "FAIL: tincan $* logged the lines above"; fail=1
  fi
}
for scene in TitleScene casualMode level-1; do
  run --scene "$scene" --screen 270x585 --screenshot "$data/shot.png" --at-frame 20
done
run --headless --scene TitleScene --frames 120
run --headless --scene level-1 --autoplay
if ! grep -q '"result":"won"' "$data/out"; then
  echo "FAIL: the bot did not win level-1 from the install:"; cat "$data/out"; fail=1
fi

for f in "$build"/generated/fonts/*.sdf "$build"/generated/textures/*.png \
         "$build"/generated/sounds/*.ogg; do
  rel="${f#"$build"/generated/}"
  [[ -e "$prefix/share/tincan/generated/$rel" ]] || { echo "FAIL: $rel not installed"; fail=1; }
done

# The levels' proofs ship, and SHOW ME on the pause board plays one from the install.
for n in $(seq 1 76); do
  [[ -e "$prefix/share/tincan/content/solutions/level-$n.json" ]] ||
    { echo "FAIL: the proof of level $n not installed"; fail=1; }
done
cat >"$data/showme.json" <<'EOF2'
[{"frame": 150, "type": "keyDown", "key": "Escape"}, {"frame": 152, "type": "keyUp", "key": "Escape"},
 {"frame": 200, "type": "click", "target": "PauseBoard/ShowMeButton"}]
EOF2
run --headless --scene level-5 --input "$data/showme.json" --frames 1200 --trace "$data/trace"
if ! grep -q '"event":"demo ended".*"skipped":false' "$data/trace"; then
  echo "FAIL: SHOW ME did not play level 5's proof to its end from the install"; fail=1
fi

"$game" --headless --data-dir "$data" --scene demo --frames 5 >/dev/null 2>"$data/log" || true
if ! grep -q 'No scene "demo"' "$data/log"; then
  echo "FAIL: the installed game found the demo scene, so it did not read its installed tree"
  fail=1
fi
exit $fail
