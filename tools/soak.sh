#!/usr/bin/env bash
# Random play over many generated rooms outside CI: the soak test of test_cards with more seeds and
# rooms (10,000 rooms by default: 20 seeds of 500 rooms), on a build without the sanitizers.
#   tools/soak.sh [SEEDS] [ROOMS_PER_SEED] [FIRST_SEED]
# BUILD (default build-soak, a Release build made here) names the build folder to use.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-20}"
rooms="${2:-500}"
first="${3:-1}"
build="${BUILD:-$root/build-soak}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target test_cards >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
DUNGEON_SOAK_FIRST_SEED="$first" DUNGEON_SOAK_SEEDS="$seeds" DUNGEON_SOAK_ROOMS="$rooms" \
  "$build/test_cards" --gtest_filter='SoakTest.*' --gtest_brief=1
