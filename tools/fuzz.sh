#!/usr/bin/env bash
# tools/fuzz.sh [seconds] [target...]: builds the libFuzzer targets with clang into build-fuzz and
# runs each (or the ones named: tables, profile, saved_run, prefs, scenes) for the given time (60 s by default). Seeds: the shipped tables in resources/Config,
# or the test fixtures when there are none; the shipped scenes and prefabs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-60}
build="$root/build-fuzz"
cd "$root"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DDUNGEON_FUZZ=ON \
    -DDUNGEON_TESTS=OFF -DDUNGEON_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "${JOBS:-6}" --target fuzz_tables fuzz_profile fuzz_saved_run fuzz_prefs fuzz_scenes

config="$root/resources/Config"
if ! ls "$config"/*.xml >/dev/null 2>&1; then config="$root/tests/data/fixtures/Config"; fi
echo "== seeds from $config"

# Table seeds: the first byte picks the table in loading order.
tables=(Language Buff Shop Hero Uplv monster Checkpoint Skill Slotprice Resurrection Proficiency Exp
        NewPlayer Special Difficulty Chapter BattleEvent DialogueEvent RewardEvent Talent Achievement)
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/tables" "$seeds/profile" "$seeds/saved_run" "$seeds/prefs" "$seeds/scenes" "$build/corpus/tables" \
  "$build/corpus/profile" "$build/corpus/saved_run" "$build/corpus/prefs" "$build/corpus/scenes"
for i in "${!tables[@]}"; do
  file="$config/${tables[$i]}.xml"
  [ -f "$file" ] || continue
  { printf "\\$(printf '%03o' "$i")"; cat "$file"; } > "$seeds/tables/${tables[$i]}"
done
printf '1001_1003\n1|40_2|12\n1001|2_1002|0\n1001|1\n1001|3\n1|5|1_2|10|2\n1001|20500|20307\n501|502\n1.0.0' \
  > "$seeds/profile/stored"
for json in "$config"/*.json; do [ -f "$json" ] && cp "$json" "$seeds/profile/"; done

# Saved-run seeds: the first byte picks endless (0) or chapter (1), then one line per key.
hero='3|5|3|60|60|10|0|1|3|0|5|25|2|2|20002|0|0|20003|1|1|0|0|0|0|1'
map='{"levels":[{"nodes":[{"preList":[],"nextList":[1,2],"finished":true,"idx":1,"type":0}]},{"nodes":[{"preList":[1],"nextList":[],"finished":false,"idx":1,"type":1},{"preList":[1],"nextList":[],"finished":false,"idx":2,"type":4}]}],"curLevel":1,"chapterLevel":0,"hasShowDialog":[1]}'
printf '\000123\n1001\n%s\n4\n50\n60\n57\n1|3\n2\n3\n1\n1\n0\n\n1' "$hero" > "$seeds/saved_run/endless"
printf '\001123\n1001\n%s\n1\n50\n60\n31\n\n1\n1\n0\n0\n0\n%s\n1' "$hero" "$map" > "$seeds/saved_run/chapter"

# Stored-preferences seeds: the first byte picks the file (0 main, 1 backup alone, 2 backup beside
# a torn main file), then the file's text.
prefs='{"format":"dungeon-prefs","version":1,"values":{"revive":30,"unlockHero":"1001_1003","hero_lv_1001":2,
"diffcLevel":"1001|2","achievement":"1|5|1","talent1001":"501|502","playCount":4,"lastAppversion":"1.0.0"}}'
for i in 0 1 2; do printf "\\$(printf '%03o' "$i")%s" "$prefs" > "$seeds/prefs/file$i"; done

# Scene and prefab seeds: every shipped template, and two that stand at the nesting limit (the
# longest shipped template is about 125 kB, hence the longer inputs of this target).
find "$root/resources" \( -name '*.scene' -o -name '*.prefab' \) -print0 |
  while IFS= read -r -d '' file; do cp "$file" "$seeds/scenes/$(echo "${file#"$root"/resources/}" | tr / _)"; done
deep='{"name": "leaf"}'
for _ in $(seq 31); do deep="{\"name\": \"n\", \"children\": [$deep]}"; done
printf '%s' "$deep" > "$seeds/scenes/deep_children"
printf '{"name": "p", "props": {"keys": %s1%s}}' "$(printf '[%.0s' $(seq 62))" "$(printf ']%.0s' $(seq 62))" \
  > "$seeds/scenes/deep_props"

status=0
targets=("${@:2}")
[ ${#targets[@]} -gt 0 ] || targets=(tables profile saved_run prefs scenes)
for target in "${targets[@]}"; do
  echo "== fuzz_$target for $seconds s"
  max_len=65536
  [ "$target" != scenes ] || max_len=131072
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 \
      -artifact_prefix="$build/crash-$target-" "$build/corpus/$target" "$seeds/$target" 2>"$build/fuzz_$target.log"; then
    echo "fuzz_$target found a problem; see $build/fuzz_$target.log and $build/crash-$target-*"
    status=1
  fi
  grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$build/fuzz_$target.log" | tail -1 || true
done
exit $status
