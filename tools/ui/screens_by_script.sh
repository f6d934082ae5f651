#!/usr/bin/env bash
# Takes the screens whose pictures must not change when the drawing or the picture loading changes:
# the start page, the hero page and a busy board (the hardest endless level deals its room open), in
# the real game, headless, with a fixed seed. Compare two sets with tools/ui/compare_png.py.
#   tools/ui/screens_by_script.sh [OUT] [GAME]   (default /tmp/dungeon-screens and ./build/dungeon)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-/tmp/dungeon-screens}"
game="${2:-$root/build/dungeon}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# A returning player: the endless button opens the hero page.
printf '{"format":"dungeon-prefs","version":1,"values":{"isNewPlayer":0}}\n' > "$data/prefs.json"
script="$data/screens.txt"
{
  echo "menu 20"
  echo "wait 1"
  echo "screenshot $out/start.png"
  echo "tap 0 -170        # Endless"
  echo "wait 1.5"
  echo "screenshot $out/hero.png"
  echo "start 1001 4      # the hardest level: a busy room"
  echo "ready 20"
  echo "wait 1"
  echo "screenshot $out/board.png"
} > "$script"
"$game" --headless --seed 5 --data-dir "$data" --script "$script"
echo "screenshots in $out"
