#!/usr/bin/env bash
# Plays the whole loop by taps at screen points, in the real game, headless, and leaves a screenshot
# of each stage in OUT (default /tmp/dungeon-loop): the start page, the hero page, the run's board, the
# level-up page the game page opens after ten opened cells, the attack explained in the description bar
# after the raise, the game over after a monster's blow at 1 hit point, the hero page again and the
# second run. Needs ./build/dungeon (./scripts/play or ./scripts/test build it).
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
  echo "hp 1              # a frail hero: the next blow ends the run"
  for r in 0 1 2 3 4; do echo "tap cell 0 $r"; echo "tap cell 0 $r"; done
  echo "tap cell 0 5      # the monster there wakes and strikes"
  echo "tap cell 0 5"
  echo "wait 4"
  echo "screenshot $out/06_game_over.png"
  echo "tap -67 -508      # Continue"
  echo "wait 1.5"
  echo "screenshot $out/07_hero_again.png"
  echo "tap 0 -558        # Start: the second run"
  echo "ready 20"
  echo "wait 0.5"
  echo "screenshot $out/08_second_run.png"
} > "$script"
"$root/build/dungeon" --headless --seed 5 --data-dir "$data" --script "$script"
echo "screenshots in $out"
