#!/usr/bin/env bash
# tools/fuzz.sh [seconds]: builds the libFuzzer targets with clang into build-fuzz and runs
# each for the given time (60 s by default). Seeds: the shipped tables in resources/Config,
# or the test fixtures when there are none.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-60}
build="$root/build-fuzz"
cd "$root"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DDUNGEON_FUZZ=ON \
    -DDUNGEON_TESTS=OFF -DDUNGEON_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "${JOBS:-6}" --target fuzz_tables fuzz_profile

config="$root/resources/Config"
if ! ls "$config"/*.xml >/dev/null 2>&1; then config="$root/tests/data/fixtures/Config"; fi
echo "== seeds from $config"

# Table seeds: the first byte picks the table in loading order.
tables=(Language Buff Shop Hero Uplv monster Checkpoint Skill Slotprice Resurrection Proficiency Exp
        NewPlayer Special Difficulty Chapter BattleEvent DialogueEvent RewardEvent Talent Achievement)
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/tables" "$seeds/profile" "$build/corpus/tables" "$build/corpus/profile"
for i in "${!tables[@]}"; do
  file="$config/${tables[$i]}.xml"
  [ -f "$file" ] || continue
  { printf "\\$(printf '%03o' "$i")"; cat "$file"; } > "$seeds/tables/${tables[$i]}"
done
printf '1001_1003\n1|40_2|12\n1001|2_1002|0\n1001|1\n1001|3\n1|5|1_2|10|2\n1001|20500|20307\n501|502\n1.0.0' \
  > "$seeds/profile/stored"
for json in "$config"/*.json; do [ -f "$json" ] && cp "$json" "$seeds/profile/"; done

status=0
for target in tables profile; do
  echo "== fuzz_$target for $seconds s"
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
      -artifact_prefix="$build/crash-$target-" "$build/corpus/$target" "$seeds/$target" 2>"$build/fuzz_$target.log"; then
    echo "fuzz_$target found a problem; see $build/fuzz_$target.log and $build/crash-$target-*"
    status=1
  fi
  grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$build/fuzz_$target.log" | tail -1 || true
done
exit $status
