#!/usr/bin/env bash
# Plays the game's menus and a run by taps at screen points, in the real game, headless, and leaves
# a screenshot of each stage in OUT (default /tmp/dungeon-loop): the start page, the hero page, the
# run's board, the level-up page the game page opens after ten opened cells, and the board after the
# raise was chosen. Needs ./build/dungeon (./scripts/play or ./scripts/test build it).
#   tools/ui/loop_by_mouse.sh [OUT]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-/tmp/dungeon-loop}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# A returning player: the endless button opens the hero page.
printf '{"format":"dungeon-prefs","version":1,"values":{"isNewPlayer":0}}\n' > "$data/prefs.json"
script="$data/loop.txt"
{
  echo "menu 20"
  echo "screenshot $out/01_start.png"
  echo "tap 0 -170        # Endless"
  echo "wait 1.5"
  echo "screenshot $out/02_hero.png"
  echo "tap 0 -558        # Start, the first hero on Casual"
  echo "ready 20"
  echo "tap cell 0 4      # the first lifts deal the room"
  echo "tap cell 0 4"
  echo "screenshot $out/03_board.png"
  for r in 4 3 2 1 0; do for c in 1 2; do echo "tap cell $c $r"; done; done
  echo "wait 1"
  echo "screenshot $out/04_level_up.png"
  echo "tap 0 30          # the first raise"
  echo "wait 1"
  echo "tap -300 461      # the attack's touch area: its line in the description bar"
  echo "wait 0.5"
  echo "screenshot $out/05_raised.png"
} > "$script"
"$root/build/dungeon" --headless --seed 5 --data-dir "$data" --script "$script"
echo "screenshots in $out"
